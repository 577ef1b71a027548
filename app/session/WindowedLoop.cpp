/*
 * Runs one pass of the loop: sleep if the previous pass ended at rest, tick the engine, then show
 * the frame, wait a frame's length or rest.
 */
#include "app/session/WindowedLoop.h"

#include <algorithm>

#include "app/session/GameView.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

// The clock is copied into now_ before it is moved into driver_, which relies on now_ being
// declared first.
WindowedLoop::WindowedLoop(engine::Engine& engine, engine::Window& window, GameView& view,
                           std::function<Clock::time_point()> now)
    : engine_(engine), window_(window), view_(view), now_(now), driver_(engine, std::move(now)) {}

float WindowedLoop::RunOnce(bool busy) {
    if (resting_) {
        const Clock::time_point before = now_();
        // Sound that has ended lets go of the output while the loop sleeps;
        // an effect still sounding wakes it to ask again.
        const double sound = engine::AudioOutput::Device().Rest();
        window_.WaitForEvent(std::min(engine_.SecondsUntilTimedWake(), sound));
        engine_.PassIdleTime(std::chrono::duration<double>(now_() - before).count());
        // Restarted after the sleep so that the next tick does not measure it as a frame.
        driver_.Restart();
    }
    view_.SetWindowVisible(window_.IsVisible());
    const float frame = driver_.Tick();
    const bool drew = view_.DrewLastFrame();
    // Asked after the tick, so needs that arose during it count.
    const bool needed = busy || engine_.NeedsFrames();
    if (drew) {
        window_.Swap();
    } else if (needed) {
        window_.WaitForFrame();
    }
    resting_ = !drew && !needed;
    return frame;
}
