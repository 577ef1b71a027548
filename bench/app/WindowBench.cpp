// The game drawn offscreen at 1080 x 1920, against a bare frame of the same
// size: a full game frame (300-node snake, a full layout, the score canvas),
// the game-over frame with its capture, the start-up to the first drawn
// frame, and the memory a game adds to a bare window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/PlatformRig.h"
#include "app/WindowedGame.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/SnakeHead.h"
#include "services/ScreenShotter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(256, '\n');
    }
    return 0.0;
}

std::unique_ptr<PlatformRig> MakeRig() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CommandLine line;
    line.backend = CommandLine::Backend::Offscreen;
    line.windowWidth = 1080;
    line.windowHeight = 1920;
    std::string error;
    return PlatformRig::Create(line, error);
}

// A running game at 1080 x 1920 with a long snake that touches nothing.
struct DrawnGame {
    std::unique_ptr<PlatformRig> rig = MakeRig();
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;

    explicit DrawnGame(std::size_t length) {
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
        session->SetViewport(engine::Viewport::Letterbox(rig->Window().DrawableSize()));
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
        // Bring the snake back over the board, coiled, so it is drawn.
        for (std::size_t i = 0; i < controller->Nodes().size(); ++i) {
            const int row = static_cast<int>(i / 15), column = static_cast<int>(i % 15);
            const float x = -2.1f + 0.3f * static_cast<float>(row % 2 ? 14 - column : column);
            controller->Nodes()[i]->SetPosition({x, -2.7f + 0.3f * static_cast<float>(row), 5.78f});
        }
        controller->movementFrequency = 1000.0f;  // hold the coil where it is
        head->SetEnabled(true);
        for (int i = 0; i < static_cast<int>(0.1f * static_cast<float>(length) / kFrame) + 60; ++i) session->Advance(kFrame);
        ConnectPlatform(*session, *rig, *view, *input);
        for (int i = 0; i < 30; ++i) Frame();
    }
    void Frame() {
        session->Advance(kFrame);
        rig->Window().Swap();
    }
};

void BM_BareFrame(benchmark::State& state) {
    auto rig = MakeRig();
    engine::RenderFrame frame;
    frame.camera = GameView::BoardCamera(engine::Viewport::Letterbox(rig->Window().DrawableSize()));
    for (auto _ : state) {
        rig->Renderer().Draw(frame);
        rig->Window().Swap();
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GameFrame(benchmark::State& state) {
    DrawnGame game(300);
    for (auto _ : state) game.Frame();
    const engine::RenderStats stats = game.rig->Renderer().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshInstances;
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The parts of a game frame: the simulation alone, then the drawing alone.
void BM_GameFrameParts(benchmark::State& state) {
    DrawnGame game(300);
    engine::Engine& engine = game.session->Engine();
    double simulate = 0, draw = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        engine.SetDrawer(nullptr);
        game.session->Advance(kFrame);
        const auto b = std::chrono::steady_clock::now();
        game.view->Draw();
        game.rig->Window().Swap();
        const auto c = std::chrono::steady_clock::now();
        simulate += std::chrono::duration<double, std::milli>(b - a).count();
        draw += std::chrono::duration<double, std::milli>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["simulate_ms"] = simulate / n;
    state.counters["draw_ms"] = draw / n;
}
BENCHMARK(BM_GameFrameParts)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A frame in which the board is captured, as at every game over.
void BM_GameOverFrame(benchmark::State& state) {
    DrawnGame game(300);
    ScreenShotter* shotter = game.session->Engine().FindActiveBehaviour<ScreenShotter>();
    shotter->SetAfterCapture([](const std::string&, std::shared_ptr<CapturedTexture>) {});
    for (auto _ : state) {
        shotter->CaptureGameArea();
        game.Frame();
        // One capture per game over: let its file be written before the next.
        state.PauseTiming();
        shotter->WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameOverFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// From nothing to the first frame of the board on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto rig = MakeRig();
        SessionOptions options;
        options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
        options.echoLog = false;
        rig->Equip(options);
        GameSession session(options);
        GameView view(session, rig->Renderer(), &rig->Fonts());
        InputMapper input(session, {});
        ConnectPlatform(session, *rig, view, input);
        session.StartGame();
        session.Advance(kFrame);
        rig->Window().Swap();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
