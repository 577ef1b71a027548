#include "bench/app/DrawnGame.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/session/WindowedGame.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/SnakeHead.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

std::unique_ptr<PlatformRig> MakeBenchRig(glm::ivec2 size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CommandLine line;
    line.backend = CommandLine::Backend::Offscreen;
    line.windowWidth = size.x;
    line.windowHeight = size.y;
    std::string error;
    return PlatformRig::Create(line, error);
}

DrawnGame::DrawnGame(std::size_t length, glm::ivec2 size) : rig(MakeBenchRig(size)) {
    SessionOptions options;
    options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
    options.echoLog = false;
    options.dataDir = (std::filesystem::temp_directory_path() / "zorbly-window-bench").string();
    std::filesystem::create_directories(*options.dataDir);
    rig->Equip(options);
    session = std::make_unique<GameSession>(options);
    view = std::make_unique<GameView>(*session, rig->Renderer(), &rig->Fonts());
    input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{});
    // Set up without drawing; drawing starts once the board is ready.
    session->SetViewport(engine::Viewport::ForSurface(rig->Window().DrawableSize()));
    session->Select(Levels::Village, LevelDifficulty::VeryHard);
    session->StartGame();
    GameManager* manager = GameManager::Instance();
    while (manager->gameState != GameState::Playing) session->Advance(kFrame);
    engine::Engine& engine = session->Engine();
    for (int layer : {PhysicsLayers::Board, PhysicsLayers::Body, PhysicsLayers::Items})
        engine.Physics().SetLayerCollision(PhysicsLayers::Head, layer, false);
    auto* controller = manager->player->GetComponent<PlayerController>();
    // Growing by hundreds of meals in a few seconds would leave every meal's
    // shake of the whole body queued; the head sits the growing out.
    auto* head = manager->player->GetTransform().GetChild(0)->Owner().GetComponent<SnakeHead>();
    head->SetEnabled(false);
    while (controller->Nodes().size() < length) {
        const std::size_t before = controller->Nodes().size();
        manager->FruitAteEvent.Raise(10, glm::vec3(0.0f));
        while (controller->Nodes().size() == before) session->Advance(kFrame);
    }
    // Bring the snake back over the board, coiled, so it is drawn. A node's
    // slide still under way would carry it off again, so it ends first.
    for (std::size_t i = 0; i < controller->Nodes().size(); ++i) {
        const int row = static_cast<int>(i / 15), column = static_cast<int>(i % 15);
        const float x = -2.1f + 0.3f * static_cast<float>(row % 2 ? 14 - column : column);
        engine.Tweens().KillByTarget(controller->Nodes()[i].Get(), true);
        controller->Nodes()[i]->SetPosition({x, -2.7f + 0.3f * static_cast<float>(row), 5.78f});
    }
    controller->movementFrequency = 1000.0f;  // hold the coil where it is
    head->SetEnabled(true);
    for (int i = 0; i < static_cast<int>(0.1f * static_cast<float>(length) / kFrame) + 60; ++i) session->Advance(kFrame);
    ConnectPlatform(*session, *rig, *view, *input);
    // The coil holds still, so most frames would show nothing new: the
    // benchmarks time the drawing of every one.
    view->SetAlwaysDraw(true);
    for (int i = 0; i < 30; ++i) Frame();
}

void DrawnGame::Frame() {
    session->Advance(kFrame);
    rig->Window().Swap();
}
