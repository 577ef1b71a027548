// What the screens add to a frame, drawn offscreen at 1080 x 1920: a game
// frame with the score and controls panels against the same frame without
// the canvas (the board alone), the game-over frames against a normal game
// frame, and a frame of the title window against a game frame. Every frame
// is finished before the next, so it is timed to the end of its pixels.
//
// The game-over figure is the mean of the frame of the capture and the
// window's first frame, less a game frame; each of the two is given too,
// and what the next frames add, where the capture's texture arrives.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "bench/app/DrawnGame.h"
#include "bench/app/PlainFrame.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pressable.h"
#include "game/core/GameManager.h"
#include "services/local/ServiceOverlay.h"
#include "ui/framework/UIFrame.h"

namespace {

using Clock = std::chrono::steady_clock;
using UIFramework::ScreenId;
constexpr int kBlock = 20;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

constexpr int kLaterFrames = 4;

// One frame, finished: software GL would otherwise draw it while the next
// is issued, and the game-over frames, which read pixels back, wait for
// theirs.
template <class Frame>
double FinishedMs(Frame frame) {
    const auto start = Clock::now();
    frame();
    FinishDrawing();
    return Milliseconds(start, Clock::now());
}

// One frame to let the previous kind drain, then a timed block.
template <class Frame>
double BlockMs(Frame frame) {
    FinishedMs(frame);
    double total = 0;
    for (int i = 0; i < kBlock; ++i) total += FinishedMs(frame);
    return total / kBlock;
}

void BM_ScreenFrameCosts(benchmark::State& state) {
    DrawnGame game(60);
    // The first run's sign-in question is answered: it lies over everything.
    for (int i = 0; i < 10 && ServiceOverlay::Topmost(); ++i) {
        if (!ServiceOverlay::Topmost()->Closing()) ServiceOverlay::Topmost()->Cancel();
        game.Frame();
    }
    GameManager* manager = GameManager::Instance();
    engine::Canvas* canvas = ScreenLookup::MainCanvas();
    auto frame = [&] { game.Frame(); };
    double boardMs = 0, panelsMs = 0, captureMs = 0, windowMs = 0, laterMs = 0, menuMs = 0;
    int overs = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            canvas->SetEnabled(false);
            boardMs += BlockMs(frame);
            canvas->SetEnabled(true);
            panelsMs += BlockMs(frame);
        }
        state.counters["panels_draw_calls"] = game.rig->Renderer().LastFrameStats().drawCalls;
        // The game over: the frame of the capture, the first with the
        // window, and the next few.
        manager->GameOverEvent.Raise();
        captureMs += FinishedMs(frame);
        windowMs += FinishedMs(frame);
        for (int i = 0; i < kLaterFrames; ++i) laterMs += FinishedMs(frame);
        ++overs;
        // Home, and the title window's frames.
        state.PauseTiming();
        for (int i = 0; i < 120 && manager->Frame()->CurrentWindow() != ScreenId::GameOverWindow; ++i) game.Frame();
        for (int i = 0; i < 60; ++i) game.Frame();
        std::string error;
        if (engine::Pressable* home = game.input->Presser().Find(ScreenId::GameOverWindow, "OnHome", "", error))
            game.input->Presser().Tap(*home, error);
        for (int i = 0; i < 600 && (manager->Frame()->CurrentWindow() != ScreenId::TitleWindow ||
                                    ScreenLookup::InputBlocked());
             ++i)
            game.Frame();
        state.ResumeTiming();
        for (int round = 0; round < 5; ++round) menuMs += BlockMs(frame);
    }
    const double rounds = 5.0 * static_cast<double>(state.iterations());
    state.counters["board_ms"] = boardMs / rounds;
    state.counters["panels_ms"] = panelsMs / rounds;
    state.counters["panels_per_board"] = panelsMs / boardMs;
    const double gameMs = panelsMs / rounds;
    state.counters["capture_frame_ms"] = captureMs / overs;
    state.counters["window_frame_ms"] = windowMs / overs;
    state.counters["game_over_ms"] = (captureMs + windowMs) / 2.0 / overs;
    state.counters["game_over_extra_ms"] = (captureMs + windowMs) / 2.0 / overs - gameMs;
    state.counters["later_frames_extra_ms"] = laterMs / overs - kLaterFrames * gameMs;
    state.counters["menu_ms"] = menuMs / rounds;
    state.counters["menu_per_game"] = menuMs / panelsMs;
}
BENCHMARK(BM_ScreenFrameCosts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
