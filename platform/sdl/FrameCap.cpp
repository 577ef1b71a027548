/*
 * Sleeps until the next of a row of evenly spaced times, which begins at the first Wait after
 * SetRate.
 */
#include "platform/sdl/FrameCap.h"

#include <thread>

void FrameCap::SetRate(int framesPerSecond) {
    interval_ = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / framesPerSecond))
                                    : Clock::duration::zero();
    next_ = {};
}

void FrameCap::Wait() {
    if (interval_ == Clock::duration::zero()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // At 50 frames a second the interval is 20 ms: a call 15 ms past next_ returns at once and
    // keeps the schedule, one 25 ms past restarts it.
    if (next_ == Clock::time_point{} || now > next_ + interval_) {
        next_ = now + interval_;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += interval_;
}
