/*
 * Lets a script operate a game session by text. Command changes the session or its input,
 * AdvanceFrame moves it on by one frame, and Field and AllFields read the state back as strings.
 * Both Command and Field ask the services too, and use their answer when they have one. Game state
 * is looked up through GameManager on each call, so nothing about the current game is cached here.
 */
#include "app/SessionScenario.h"

#include <charconv>
#include <sstream>

#include "app/GameFlowStandIn.h"
#include "app/GameView.h"
#include "engine/render/PngCodec.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/items/Fruit.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"

namespace {

// The names AllFields reports. Each must be one that Field understands; \"log\" and the \"prefs.\"
// names are answered by Field but not listed here.
const char* const kFields[] = {"state", "activeLevel", "selectedArea", "selectedDifficulty", "score", "bestScore",
                               "length", "lastScore", "lastLength", "nodes", "headX", "headY", "direction",
                               "fruits", "bombs", "movementFrequency", "timeScale", "music", "gameTime", "frame"};

// Uses the stream's default format of six significant digits without trailing zeros, so 0.5 stays
// 0.5 where std::to_string would give 0.500000.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Null when there is no manager, no player or no controller on the player; callers turn that into
// \"none\" or 0.
PlayerController* Controller() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->player ? manager->player->GetComponent<PlayerController>() : nullptr;
}

// Counts the direct children of the pickups parent that carry a Bomb or a Fruit. Inactive items
// are left out, and a scene without that parent counts as 0.
int CountItems(engine::Engine& engine, bool bombs) {
    engine::SceneObject* pickups = engine.FindWithTag(Tags::pickupsParent);
    if (!pickups) return 0;
    int count = 0;
    for (engine::Transform* child : pickups->GetTransform().Children()) {
        engine::SceneObject& item = child->Owner();
        if (!item.ActiveInHierarchy()) continue;
        if (bombs ? item.GetComponent<Bomb>() != nullptr : item.GetComponent<Fruit>() != nullptr) ++count;
    }
    return count;
}

}  // namespace

// The match is exact, including case. Main is accepted here, so a caller that needs a playable
// area has to refuse it itself.
std::optional<Levels> ParseArea(const std::string& name) {
    for (Levels area : {Levels::Main, Levels::Village, Levels::Egypt})
        if (ToString(area) == name) return area;
    return std::nullopt;
}

std::optional<LevelDifficulty> ParseDifficulty(const std::string& name) {
    for (LevelDifficulty d : {LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard, LevelDifficulty::VeryHard})
        if (ToString(d) == name) return d;
    return std::nullopt;
}

// Returns true when the command was carried out; otherwise false with the reason in error.
bool SessionScenario::Command(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    // An empty result means the command is not one of the services'. Anything else is final, so a
    // services command takes precedence over one of the same name below.
    if (const auto handled = services_.Command(name, args, error)) return *handled;
    GameManager* manager = GameManager::Instance();
    // Checks for exactly one argument and words the error from what was expected.
    auto one = [&](const char* what) {
        if (args.size() == 1) return true;
        error = name + " takes " + what;
        return false;
    };
    if (name == "seed") {
        if (!one("one whole number")) return false;
        std::uint32_t seed = 0;
        auto [ptr, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), seed);
        // Both checks are needed: \"4294967296\" fails with a range error, while \"12x\" parses as
        // 12 but stops before the end of the text.
        if (ec != std::errc() || ptr != args[0].data() + args[0].size()) {
            error = "seed takes a whole number from 0 to 4294967295, not '" + args[0] + "'";
            return false;
        }
        session_.Engine().GetRandom().Seed(seed);
        return true;
    }
    if (name == "area") {
        if (!one("an area name (Village or Egypt)")) return false;
        const auto area = ParseArea(args[0]);
        // Main parses as an area but is not one a game can be started in, so it is refused like an
        // unknown name.
        if (!area || *area == Levels::Main) {
            error = "unknown area '" + args[0] + "' (Village or Egypt)";
            return false;
        }
        manager->selectedArea = *area;
        return true;
    }
    if (name == "difficulty") {
        if (!one("a difficulty name")) return false;
        const auto difficulty = ParseDifficulty(args[0]);
        if (!difficulty) {
            error = "unknown difficulty '" + args[0] + "' (Easy, Medium, Hard or VeryHard)";
            return false;
        }
        manager->selectedDifficulty = *difficulty;
        return true;
    }
    if (name == "start") {
        session_.StartGame();
        return true;
    }
    if (name == "arrow") {
        if (!one("a direction from 0 to 3")) return false;
        // The length is tested first, so an empty argument never has its first character compared.
        if (args[0].size() != 1 || args[0][0] < '0' || args[0][0] > '3') {
            error = "arrow takes 0 (left), 1 (up), 2 (right) or 3 (down), not '" + args[0] + "'";
            return false;
        }
        PlayerInput* input = manager->player ? manager->player->GetComponent<PlayerInput>() : nullptr;
        if (!input) {
            error = "there is no snake to steer yet (start a game first)";
            return false;
        }
        // The digit's character code becomes its number, so '2' gives 2.
        input->OnMobileArrowButton(args[0][0] - '0');
        return true;
    }
    if (name == "pause" || name == "resume") {
        if (name == "pause")
            manager->PauseGame();
        else
            manager->UnpauseGame();
        return true;
    }
    if (name == "autoplay") {
        if (!one("on or off")) return false;
        if (args[0] != "on" && args[0] != "off") {
            error = "autoplay takes on or off, not '" + args[0] + "'";
            return false;
        }
        // Takes effect from the next AdvanceFrame.
        autoplay_ = args[0] == "on";
        return true;
    }
    if (name == "key") {
        if (!one("a key name")) return false;
        const engine::Key key = engine::KeyFromName(args[0]);
        if (key == engine::Key::Unknown) {
            error = "unknown key '" + args[0] + "' (e.g. Left, Right, Up, Down, W, A, S, D, Escape, P, Space)";
            return false;
        }
        // Sent through the input mapper as press and release, so a scripted key obeys the same
        // rules as a real one, overlays included.
        input_->Handle(engine::PlatformEvent::KeyDown(key));
        input_->Handle(engine::PlatformEvent::KeyUp(key));
        return true;
    }
    if (name == "screenshot") {
        if (!one("a file name")) return false;
        if (!view_) {
            error = "screenshot needs drawing: run the script with --offscreen";
            return false;
        }
        // Reads back what was last drawn, so a frame must have been drawn before this command.
        const engine::Image board = view_->ReadBoard();
        std::string problem;
        // An empty image stops the test before WriteFile runs, which leaves problem empty; the
        // message below uses that to tell the two failures apart.
        if (board.Empty() || !engine::PngCodec::WriteFile(args[0], board, problem)) {
            error = "cannot write the screenshot: " + (problem.empty() ? std::string("nothing has been drawn yet") : problem);
            return false;
        }
        return true;
    }
    error = "unknown command '" + name + "'";
    return false;
}

void SessionScenario::AdvanceFrame() {
    // The pilot steers before the frame is advanced, so its choice counts in that same frame.
    if (autoplay_) pilot_.Drive(session_.Engine(), frameTime_);
    session_.Advance(frameTime_);
}

// Returns nothing for an unknown name, while a known value that does not exist at the moment reads
// as \"none\" or 0. Preferences, the log and the services' fields come first because they need no
// GameManager.
std::optional<std::string> SessionScenario::Field(const std::string& name) {
    GameManager* manager = GameManager::Instance();
    ScoreManager* score = ScoreManager::Instance();
    engine::Engine& engine = session_.Engine();
    PlayerController* controller = Controller();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // \"prefs.\" is six characters long.
    if (name.rfind("prefs.", 0) == 0) {
        const std::string key = name.substr(6);
        // Separates a preference that was never stored from one stored as 0.
        if (!session_.Preferences().HasKey(key)) return std::string("none");
        return std::to_string(session_.Preferences().GetInt(key, 0));
    }
    if (name == "log") {
        std::string all;
        for (const auto& line : session_.LogLines().Lines()) all += line.text + "\n";
        return all;
    }
    if (auto value = services_.Field(name)) return value;
    if (!manager) return std::nullopt;
    if (name == "state") return ToString(manager->gameState);
    if (name == "activeLevel") return ToString(manager->activeLevel);
    if (name == "selectedArea") return ToString(manager->selectedArea);
    if (name == "selectedDifficulty") return ToString(manager->selectedDifficulty);
    if (name == "score") return std::to_string(score ? score->CurrentScore() : 0);
    if (name == "bestScore") return std::to_string(score ? score->BestScore() : 0);
    if (name == "length") return std::to_string(score ? score->SnakeLength() : 0);
    if (name == "lastScore") return std::to_string(score ? score->lastCurrentScore : 0);
    if (name == "lastLength") return std::to_string(score ? score->lastSnakeLength : 0);
    if (name == "nodes") return std::to_string(controller ? controller->Nodes().size() : 0);
    if (name == "headX" || name == "headY") {
        // The head is node 0; the list can be empty and its first entry can be null.
        if (!controller || controller->Nodes().empty() || !controller->Nodes()[0]) return std::string("none");
        const glm::vec3 head = controller->Nodes()[0]->Position();
        return Number(name == "headX" ? head.x : head.y);
    }
    if (name == "direction") return controller ? ToString(controller->direction) : std::string("none");
    if (name == "fruits") return std::to_string(CountItems(engine, false));
    if (name == "bombs") return std::to_string(CountItems(engine, true));
    if (name == "movementFrequency") return controller ? Number(controller->movementFrequency) : std::string("none");
    if (name == "timeScale") return Number(engine.TimeScale());
    if (name == "music") return ToString(SoundManager::MusicType());
    if (name == "gameTime") return Number(engine.GetTime().time);
    if (name == "frame") return std::to_string(engine.GetTime().frameCount);
    return std::nullopt;
}

std::map<std::string, std::string> SessionScenario::AllFields() {
    std::map<std::string, std::string> all;
    for (const char* field : kFields)
        if (auto value = Field(field)) all[field] = *value;
    services_.AddFields(all);
    return all;
}
