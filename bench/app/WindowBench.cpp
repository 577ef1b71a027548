// The game drawn offscreen against a plain program's clear-and-swap of a
// window of the same size: a full game frame (300-node snake, a full layout,
// the score canvas, drawn whole) and its parts, frames of a game the
// autopilot plays (redrawn where they changed), the goals' ratios (the renderer's bare
// frame and the game frame to the plain frame, in wall and processor time,
// and the game-over frame with its capture), the start-up to the first drawn
// frame (offscreen; scripts/startup-bench.sh times it in a real window), and
// the peak memory a game adds to a bare window. Every frame is
// finished before the next, so it is timed to the end of its pixels.
//
// scripts/bench.sh runs the ratios a second time on two cores (taskset and
// LP_NUM_THREADS=2); the "cores" and "rasteriser_threads" counters say
// which run a line comes from.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"
#include "app/session/WindowedGame.h"
#include "app/session/WindowedLoop.h"
#include "bench/app/DrawnGame.h"
#include "bench/app/FrameClock.h"
#include "bench/app/PeakMemoryProbe.h"
#include "bench/app/PlainFrame.h"
#include "bench/app/PlayedGame.h"
#include "content/art/ScreenArt.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "game/core/GameManager.h"
#include "services/ScreenShotter.h"
#include "ui/framework/UIFrame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Cores this process may run on, and the rasteriser threads asked for.
void CountCores(benchmark::State& state) {
    cpu_set_t set;
    CPU_ZERO(&set);
    state.counters["cores"] = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["rasteriser_threads"] = threads != nullptr ? std::atoi(threads) : -1;
}

void BM_PlainFrame(benchmark::State& state) {
    auto rig = MakeBenchRig();
    const PlainFrame plain(rig->Window());
    for (auto _ : state) {
        plain.Draw();
        FinishDrawing();
    }
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareFrame(benchmark::State& state) {
    auto rig = MakeBenchRig();
    engine::RenderFrame frame;
    frame.camera = GameView::BoardCamera(engine::Viewport::ForSurface(rig->Window().DrawableSize()));
    for (auto _ : state) {
        // Drawn whole: an unchanged frame would otherwise draw nothing again.
        rig->Renderer().ForgetPicture();
        rig->Renderer().Draw(frame);
        rig->Window().Swap();
        FinishDrawing();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GameFrame(benchmark::State& state) {
    DrawnGame game(300);
    for (auto _ : state) {
        game.Frame();
        FinishDrawing();
    }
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
        // Each draw is whole, so neither is charged with what the other left
        // on screen: the board-only frame drawn over the full one would
        // otherwise redraw only the canvas's tiles.
        game.rig->Renderer().ForgetPicture();
        game.view->Draw();
        game.rig->Window().Swap();
        FinishDrawing();
        const auto c = Clock::now();
        boardOnly.CopyFrom(game.view->LastFrame());
        boardOnly.canvas.clear();
        const auto d = Clock::now();
        game.rig->Renderer().ForgetPicture();
        game.rig->Renderer().Draw(boardOnly);
        game.rig->Window().Swap();
        FinishDrawing();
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

// The goals' ratios in one run, at the window size of the arguments: blocks
// of plain frames, of the renderer's bare frames and of full game frames
// taken in turn, so that every side of a ratio sees the same machine; each
// figure is the median of its blocks.
void BM_FrameRatios(benchmark::State& state) {
    constexpr int kBlock = 30;
    DrawnGame game(300, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    const PlainFrame plain(game.rig->Window());
    engine::RenderFrame bare;
    bare.camera = GameView::BoardCamera(engine::Viewport::ForSurface(game.rig->Window().DrawableSize()));
    const auto bareFrame = [&] {
        game.rig->Renderer().ForgetPicture();
        game.rig->Renderer().Draw(bare);
        game.rig->Window().Swap();
    };
    FrameCosts plainCosts, bareCosts, gameCosts;
    for (auto _ : state) {
        plainCosts.Add(TimeFrames([&] { plain.Draw(); }, kBlock));
        bareCosts.Add(TimeFrames(bareFrame, kBlock));
        gameCosts.Add(TimeFrames([&] { game.Frame(); }, kBlock));
    }
    const FrameCost plainCost = plainCosts.Median(), bareCost = bareCosts.Median(), gameCost = gameCosts.Median();
    state.counters["plain_ms"] = plainCost.wallMs;
    state.counters["plain_cpu_ms"] = plainCost.cpuMs;
    state.counters["bare_ms"] = bareCost.wallMs;
    state.counters["game_ms"] = gameCost.wallMs;
    state.counters["game_cpu_ms"] = gameCost.cpuMs;
    state.counters["bare_per_plain"] = bareCost.wallMs / plainCost.wallMs;
    state.counters["game_per_plain"] = gameCost.wallMs / plainCost.wallMs;
    state.counters["game_cpu_per_plain"] = gameCost.cpuMs / plainCost.cpuMs;
    CountCores(state);
}
BENCHMARK(BM_FrameRatios)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Played frames against the plain frame in the same run, in blocks taken in
// turn. The same seed and a fixed number of blocks make every run time the
// same stretch of play, whatever the machine's speed or its cores.
void PlayedFrameRatios(benchmark::State& state, PlayedGame& game) {
    constexpr int kBlock = 30;
    const PlainFrame plain(game.rig->Window());
    const double viewport = static_cast<double>(game.view->GetViewport().width) * game.view->GetViewport().height;
    FrameCosts plainCosts, playedCosts;
    double redrawn = 0.0;
    int drawn = 0;
    for (auto _ : state) {
        plainCosts.Add(TimeFrames([&] { plain.Draw(); }, kBlock));
        playedCosts.Add(TimeFrames(
            [&] {
                game.Frame();
                if (!game.view->DrewLastFrame()) return;
                redrawn += static_cast<double>(game.rig->Renderer().LastFrameStats().redrawnPixels);
                ++drawn;
            },
            kBlock));
        state.PauseTiming();
        game.StartAgainIfOver();
        state.ResumeTiming();
    }
    const FrameCost plainCost = plainCosts.Median(), playedCost = playedCosts.Median();
    state.counters["plain_ms"] = plainCost.wallMs;
    state.counters["plain_cpu_ms"] = plainCost.cpuMs;
    state.counters["played_ms"] = playedCost.wallMs;
    state.counters["played_cpu_ms"] = playedCost.cpuMs;
    state.counters["played_per_plain"] = playedCost.wallMs / plainCost.wallMs;
    state.counters["played_cpu_per_plain"] = playedCost.cpuMs / plainCost.cpuMs;
    state.counters["redrawn_share"] = drawn > 0 ? redrawn / drawn / viewport : 0.0;
    CountCores(state);
}

// Frames of a game the autopilot plays, drawn offscreen as a window draws
// them (each redrawn where it changed).
void BM_PlayedFrameRatios(benchmark::State& state) {
    PlayedGame game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    PlayedFrameRatios(state, game);
}
BENCHMARK(BM_PlayedFrameRatios)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(100);

// The same frames in a real window, shown on the display each time (the
// present's copy included): run it on a display, a virtual one will do
// (scripts/bench.sh starts one). Without a display it is skipped.
void BM_WindowedPlayedFrameRatios(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run it under a (virtual) X display");
        return;
    }
    CommandLine line;
    line.backend = CommandLine::Backend::Sdl;
    engine::WindowOptions window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    window.vsync = false;
    window.frameCap = 0;
    std::string error;
    auto rig = PlatformRig::Create(line, error, &window);
    if (!rig) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    PlayedGame game(std::move(rig));
    PlayedFrameRatios(state, game);
}
BENCHMARK(BM_WindowedPlayedFrameRatios)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(100);

// The frames around a game over, drawn as a window draws them: the median of
// the 30 played frames before it, then each of the game-over frame (the
// board's capture is taken at its end) and the four after it, as extra
// milliseconds over that median. The autopilot plays a while, then lets the
// snake run into a wall.
void BM_GameOverFrames(benchmark::State& state) {
    constexpr int kBefore = 30, kAfter = 4;
    PlayedGame game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    GameManager* manager = GameManager::Instance();
    const auto timedFrame = [&game] { return TimeFrames([&game] { game.Frame(); }, 1).wallMs; };
    double before = 0.0, overExtra = 0.0, worstExtra = 0.0;
    std::vector<double> afterExtra(kAfter, 0.0);
    for (auto _ : state) {
        for (int i = 0; i < 120 && manager->gameState == GameState::Playing; ++i) game.Frame();
        game.steered = false;
        std::vector<double> played;
        double over = 0.0;
        while (manager->gameState == GameState::Playing) {
            over = timedFrame();
            if (manager->gameState == GameState::Playing) played.push_back(over);
        }
        FrameCosts last;
        for (std::size_t i = played.size() > kBefore ? played.size() - kBefore : 0; i < played.size(); ++i)
            last.Add({played[i], 0.0});
        const double median = last.Median().wallMs;
        before += median;
        overExtra += over - median;
        worstExtra = std::max(worstExtra, over - median);
        for (int i = 0; i < kAfter; ++i) {
            const double extra = timedFrame() - median;
            afterExtra[i] += extra;
            worstExtra = std::max(worstExtra, extra);
        }
        state.PauseTiming();
        if (auto* shotter = game.session->Engine().FindActiveBehaviour<ScreenShotter>()) shotter->WaitForWrites();
        game.StartAgainIfOver();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["before_ms"] = before / n;
    state.counters["game_over_extra_ms"] = overExtra / n;
    for (int i = 0; i < kAfter; ++i) state.counters["next_" + std::to_string(i + 1) + "_extra_ms"] = afterExtra[i] / n;
    state.counters["worst_extra_ms"] = worstExtra;
    CountCores(state);
}
BENCHMARK(BM_GameOverFrames)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(5);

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

// From nothing to the first frame on screen, the way a windowed run starts
// (the screens' pictures painted while the window opens, the loop's first
// pass): the loading window over its backdrop. Counters: its parts, the
// first frame that draws the loading window's pictures (after which the
// renderer warms up, as in a window), and the longest frame from the start
// of a game at the title (StartGame's own frames aside) to its first frame
// of play.
void BM_StartToFirstFrame(benchmark::State& state) {
    double rig = 0, session = 0, first = 0, pictures = 0, longestToPlay = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::future<ScreenArt::Pictures> art = std::async(std::launch::async, ScreenArt::Paint);
        auto platform = MakeBenchRig({540, 960});
        const auto rigReady = Clock::now();
        SessionOptions options;
        options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
        options.echoLog = false;
        options.screenArt = [&art] { return art.get(); };
        platform->Equip(options);
        auto game = std::make_unique<GameSession>(options);
        auto view = std::make_unique<GameView>(*game, platform->Renderer(), &platform->Fonts());
        auto input = std::make_unique<InputMapper>(*game, InputMapper::Hooks{});
        ConnectPlatform(*game, *platform, *view, *input);
        auto loop = std::make_unique<WindowedLoop>(game->Engine(), platform->Window(), *view);
        const auto sessionReady = Clock::now();
        do loop->RunOnce(false);
        while (!view->DrewLastFrame());
        FinishDrawing();
        const auto firstShown = Clock::now();
        state.PauseTiming();
        while (!view->DrewLastFrame() || platform->Renderer().LastFrameStats().drawCalls == 0) loop->RunOnce(false);
        FinishDrawing();
        const auto picturesShown = Clock::now();
        platform->StartWarmUp();
        game->Select(Levels::Village, LevelDifficulty::Easy);
        GameManager* manager = GameManager::Instance();
        double longest = 0;
        bool started = false;
        auto last = Clock::now();
        while (!(manager->gameState == GameState::Playing && view->DrewLastFrame())) {
            if (!started && manager->Frame()->CurrentWindow() == UIFramework::ScreenId::TitleWindow) {
                game->StartGame();
                started = true;
                last = Clock::now();
            }
            loop->RunOnce(true);
            FinishDrawing();
            const auto now = Clock::now();
            if (started) longest = std::max(longest, Milliseconds(last, now));
            last = now;
        }
        rig += Milliseconds(start, rigReady);
        session += Milliseconds(rigReady, sessionReady);
        first += Milliseconds(sessionReady, firstShown);
        pictures += Milliseconds(start, picturesShown);
        longestToPlay += longest;
        loop.reset();
        input.reset();
        view.reset();
        game.reset();
        platform.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rig_ms"] = rig / n;
    state.counters["session_ms"] = session / n;
    state.counters["first_frame_ms"] = first / n;
    state.counters["pictures_shown_ms"] = pictures / n;
    state.counters["longest_frame_to_play_ms"] = longestToPlay / n;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
