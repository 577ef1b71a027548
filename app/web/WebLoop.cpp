/*
 * Each pass ticks the game, swaps only what was drawn and decides whether to rest.
 */
#include "app/web/WebLoop.h"

#include "app/session/GameView.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

WebLoop::WebLoop(engine::Engine& engine, engine::Window& window, GameView& view)
    : engine_(engine), window_(window), view_(view), driver_(engine) {}

bool WebLoop::RunOnce() {
    if (resting_) {
        // The rest just ended is handed over as idle time before the driver restarts and ticks.
        engine_.PassIdleTime(std::chrono::duration<double>(Clock::now() - restedAt_).count());
        driver_.Restart();
    }
    view_.SetWindowVisible(window_.IsVisible());
    driver_.Tick();
    const bool drew = view_.DrewLastFrame();
    if (drew) window_.Swap();
    // A pass that drew never rests.
    resting_ = !drew && !engine_.NeedsFrames();
    if (resting_) restedAt_ = Clock::now();
    return !resting_;
}

double WebLoop::SecondsToWake() const { return engine_.SecondsUntilTimedWake(); }
