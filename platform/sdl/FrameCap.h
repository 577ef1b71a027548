#pragma once
#include <chrono>

// Holds a frame loop to at most a given rate, for when vsync is off or the
// driver refuses it. It keeps a schedule rather than sleeping a fixed time
// after each frame, so the rate stays right when frames vary; a loop that
// falls behind by more than a frame starts a new schedule instead of racing.
class FrameCap {
public:
    explicit FrameCap(int framesPerSecond = 0) { SetRate(framesPerSecond); }

    // 0 turns the cap off.
    void SetRate(int framesPerSecond);
    // Called once per frame, after it is shown.
    void Wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration interval_{};
    Clock::time_point next_{};
};
