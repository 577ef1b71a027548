#pragma once
#include <chrono>
#include <functional>

#include "engine/core/FrameDriver.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine
class GameView;

// The windowed game's loop, one pass at a time: a frame of real time, then
// the frame shown; or, when it drew nothing new, the pace kept while
// something still needs frames (Engine::NeedsFrames, or the caller says so);
// or else rest: the next pass first sleeps until an event (input, a resize,
// the window uncovered) or the next timed routine, and no frame is drawn
// meanwhile. Sound plays on by itself while the loop sleeps; before it
// sleeps, the audio device may let its output go (AudioDevice::Rest).
class WindowedLoop {
public:
    using Clock = engine::RealTimeDriver::Clock;

    WindowedLoop(engine::Engine& engine, engine::Window& window, GameView& view,
                 std::function<Clock::time_point()> now = Clock::now);

    // One pass; `busy` when something outside the engine needs frames (the
    // autopilot). Returns the frame's length.
    float RunOnce(bool busy);
    // Whether the next pass sleeps first.
    bool Resting() const { return resting_; }

private:
    engine::Engine& engine_;
    engine::Window& window_;
    GameView& view_;
    std::function<Clock::time_point()> now_;
    engine::RealTimeDriver driver_;
    bool resting_ = false;
};
