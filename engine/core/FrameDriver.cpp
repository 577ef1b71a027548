/*
 * Turns ticks into engine frames, of a set length or of the measured time since the previous tick.
 */
#include "engine/core/FrameDriver.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void FixedFrameDriver::Tick() { engine_.Advance(frameTime_); }

float RealTimeDriver::Tick() {
    const Clock::time_point now = now_();
    const float elapsed = std::chrono::duration<float>(now - last_).count();
    // Stored unclamped, so time beyond the clamp is dropped.
    last_ = now;
    const float dt = std::clamp(elapsed, 0.0f, kLongestFrame);
    engine_.Advance(dt);
    return dt;
}

}  // namespace engine
