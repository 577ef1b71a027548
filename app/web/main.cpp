#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/web/WebGame.h"
#include "game/score/PlayerSettings.h"

// The page's entry: the game starts with the arguments the page passes
// (--seed N), and the page's functions below reach it. Returning from main
// leaves the game running on the page's events and animation frames.
namespace {

std::unique_ptr<WebGame> game;
std::string answer;

void Fail(const std::string& message) {
    EM_ASM({ if (globalThis.zorblyPage) zorblyPage.fail(UTF8ToString($0)); }, message.c_str());
}

}  // namespace

extern "C" {

// A scenario field's value; null for a field the game does not have.
EMSCRIPTEN_KEEPALIVE const char* zorbly_field(const char* name) {
    if (!game) return nullptr;
    const std::optional<std::string> value = game->Scenario().Field(name);
    if (!value) return nullptr;
    answer = *value;
    return answer.c_str();
}

// Runs a scenario script (the same commands as on the desktop) on the
// running game; its report, and in its last line the exit code.
EMSCRIPTEN_KEEPALIVE const char* zorbly_script(const char* text) {
    if (!game) return "no game\n1";
    std::istringstream script(text);
    std::ostringstream out;
    const int code = ScenarioRunner(game->Scenario(), out).Run(script, "page");
    answer = out.str() + std::to_string(code);
    game->Wake();
    return answer.c_str();
}

// Where a tap reaches a screen's button ("TitleWindow.OnPlay", an
// argument or ""): "x y" in CSS pixels, else "error: " and the reason.
EMSCRIPTEN_KEEPALIVE const char* zorbly_locate(const char* target, const char* argument) {
    if (!game) return "error: no game";
    std::string error;
    const std::optional<glm::vec2> at = game->Locate(target, argument, error);
    answer = at ? std::to_string(at->x) + " " + std::to_string(at->y) : "error: " + error;
    return answer.c_str();
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void zorbly_back() {
    if (game) game->Back();
}

// The browser's reduced-motion preference: the default of the motion
// setting until the player chooses one.
EMSCRIPTEN_KEEPALIVE void zorbly_reduced_motion(int prefers) {
    PlayerSettings::SetPlatformPrefersReducedMotion(prefers != 0);
    if (game) game->Wake();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto line = CommandLine::Parse(args, error);
    if (!line) {
        Fail("The page's settings are wrong: " + error);
        return 0;
    }
    game = WebGame::Create(*line, error);
    if (!game) Fail("The game cannot start: " + error);
    return 0;
}
