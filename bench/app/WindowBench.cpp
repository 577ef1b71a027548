// The game drawn offscreen at 1080 x 1920, against a bare frame of the same
// size: a full game frame (300-node snake, a full layout, the score canvas)
// and its parts, the goals' ratios (game frame to bare frame, the game-over
// frame with its capture), the start-up to the first drawn frame, and the
// peak memory a game adds to a bare window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/PlatformRig.h"
#include "app/WindowedGame.h"
#include "bench/app/DrawnGame.h"
#include "bench/app/PeakMemoryProbe.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "services/ScreenShotter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_BareFrame(benchmark::State& state) {
    auto rig = MakeBenchRig();
    engine::RenderFrame frame;
    frame.camera = GameView::BoardCamera(engine::Viewport::Letterbox(rig->Window().DrawableSize()));
    for (auto _ : state) {
        rig->Renderer().Draw(frame);
        rig->Window().Swap();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GameFrame(benchmark::State& state) {
    DrawnGame game(300);
    for (auto _ : state) game.Frame();
    const engine::RenderStats stats = game.rig->Renderer().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshInstances;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The parts of a game frame: the simulation alone, then the drawing alone,
// and the drawing split into the 3D board and the canvas by drawing the
// same frame again without its canvas.
void BM_GameFrameParts(benchmark::State& state) {
    DrawnGame game(300);
    engine::Engine& engine = game.session->Engine();
    engine::RenderFrame boardOnly;
    double simulate = 0, draw = 0, board = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        engine.SetDrawer(nullptr);
        game.session->Advance(kFrame);
        const auto b = Clock::now();
        game.view->Draw();
        game.rig->Window().Swap();
        const auto c = Clock::now();
        boardOnly.CopyFrom(game.view->LastFrame());
        boardOnly.canvas.clear();
        const auto d = Clock::now();
        game.rig->Renderer().Draw(boardOnly);
        game.rig->Window().Swap();
        const auto e = Clock::now();
        simulate += Milliseconds(a, b);
        draw += Milliseconds(b, c);
        board += Milliseconds(d, e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["simulate_ms"] = simulate / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["draw_3d_ms"] = board / n;
    state.counters["draw_canvas_ms"] = (draw - board) / n;
}
BENCHMARK(BM_GameFrameParts)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The goals' ratios in one run: blocks of bare clear-and-swap frames and of
// full game frames taken in turn, so that both sides of a ratio see the same
// machine, and a game-over frame (with its capture) after each game block.
// Software GL finishes a frame while the next is being issued, so frames are
// timed in blocks, after one frame that lets the previous kind drain.
void BM_FrameRatios(benchmark::State& state) {
    constexpr int kBlock = 30;
    DrawnGame game(300);
    ScreenShotter* shotter = game.session->Engine().FindActiveBehaviour<ScreenShotter>();
    shotter->SetAfterCapture([](const std::string&, std::shared_ptr<CapturedTexture>) {});
    engine::RenderFrame bare;
    bare.camera = GameView::BoardCamera(engine::Viewport::Letterbox(game.rig->Window().DrawableSize()));
    const auto bareFrame = [&] {
        game.rig->Renderer().Draw(bare);
        game.rig->Window().Swap();
    };
    double bareMs = 0, gameMs = 0, overMs = 0;
    for (auto _ : state) {
        bareFrame();
        const auto a = Clock::now();
        for (int i = 0; i < kBlock; ++i) bareFrame();
        const auto b = Clock::now();
        game.Frame();
        const auto c = Clock::now();
        for (int i = 0; i < kBlock; ++i) game.Frame();
        const auto d = Clock::now();
        shotter->CaptureGameArea();
        game.Frame();
        const auto e = Clock::now();
        bareMs += Milliseconds(a, b) / kBlock;
        gameMs += Milliseconds(c, d) / kBlock;
        overMs += Milliseconds(d, e);
        state.PauseTiming();
        shotter->WaitForWrites();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["game_ms"] = gameMs / n;
    state.counters["game_over_ms"] = overMs / n;
    state.counters["game_per_bare"] = gameMs / bareMs;
    state.counters["game_over_extra_ms"] = (overMs - gameMs) / n;
}
BENCHMARK(BM_FrameRatios)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Peak resident memory of a drawn game against a bare window of the same
// size, each measured in a process of its own.
void BM_PeakMemory(benchmark::State& state) {
    std::optional<double> bare, game;
    for (auto _ : state) {
        bare = peak_memory::MeasureMegabytes("bare");
        game = peak_memory::MeasureMegabytes("game");
    }
    if (!bare || !game) {
        state.SkipWithError("the memory probe did not run");
        return;
    }
    state.counters["bare_MB"] = *bare;
    state.counters["game_MB"] = *game;
    state.counters["extra_MB"] = *game - *bare;
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// From nothing to the first frame of the board on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto rig = MakeBenchRig();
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
