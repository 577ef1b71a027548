#pragma once
#include <chrono>
#include <functional>

namespace engine {

class Engine;

// Runs frames of a fixed length: tests, scripts and headless play, where the
// same inputs must give the same game.
class FixedFrameDriver {
public:
    FixedFrameDriver(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}
    void Tick();
    float FrameTime() const { return frameTime_; }

private:
    Engine& engine_;
    float frameTime_;
};

// Runs frames as long as the wall-clock time since the last one, clamped so a
// stall (a dragged window, a debugger) costs one long frame, not a burst of
// catching up; the engine also caps the physics steps of one frame.
class RealTimeDriver {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kLongestFrame = 0.1f;

    explicit RealTimeDriver(Engine& engine, std::function<Clock::time_point()> now = Clock::now)
        : engine_(engine), now_(std::move(now)), last_(now_()) {}
    // Advances the engine by the time since the last tick; returns that frame's length.
    float Tick();
    // The time since the last tick was not a frame's (the loop slept): the
    // next tick counts from now.
    void Restart() { last_ = now_(); }

private:
    Engine& engine_;
    std::function<Clock::time_point()> now_;
    Clock::time_point last_;
};

}  // namespace engine
