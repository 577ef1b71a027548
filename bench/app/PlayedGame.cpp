/*
 * Sets up a game on an offscreen or supplied platform and plays it in steps of a sixtieth of a
 * second. The constructor connects the platform before starting, because the start itself already
 * runs whole frames, swaps included. Later restarts reuse the same session, view and input.
 */
#include "bench/app/PlayedGame.h"

#include <filesystem>
#include <string>
#include <utility>

#include "app/session/WindowedGame.h"
#include "bench/app/DrawnGame.h"
#include "engine/platform/Window.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

PlayedGame::PlayedGame(glm::ivec2 size) : PlayedGame(MakeBenchRig(size)) {}

PlayedGame::PlayedGame(std::unique_ptr<PlatformRig> platform) : rig(std::move(platform)) {
    SessionOptions options;
    options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
    options.echoLog = false;
    options.dataDir = (std::filesystem::temp_directory_path() / "zorbly-played-bench").string();
    std::filesystem::create_directories(*options.dataDir);
    rig->Equip(options);
    session = std::make_unique<GameSession>(options);
    view = std::make_unique<GameView>(*session, rig->Renderer(), &rig->Fonts());
    input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{});
    ConnectPlatform(*session, *rig, *view, *input);
    Start();
}

void PlayedGame::Start() {
    // A restart turns steering back on, even if the caller had switched it off.
    steered = true;
    session->Select(Levels::Village, LevelDifficulty::Easy);
    session->StartGame();
    GameManager* manager = GameManager::Instance();
    while (manager->gameState != GameState::Playing) Frame();
    // Waits at most 240 frames, four seconds of play, so a window that stays open cannot hold the
    // start for ever.
    for (int i = 0; i < 240 && manager->Frame()->CurrentWindow() != UIFramework::NoScreen; ++i) Frame();
}

void PlayedGame::Frame() {
    if (steered) pilot.Drive(session->Engine(), kFrame);
    session->Advance(kFrame);
    rig->Window().Swap();
}

void PlayedGame::StartAgainIfOver() {
    // Any state other than Playing counts as over.
    if (GameManager::Instance()->gameState != GameState::Playing) Start();
}
