/*
 * Runs a frame callback repeatedly, waiting for GL to finish after each call, and averages the
 * elapsed wall and process CPU time over the calls.
 */
#include "bench/app/FrameClock.h"

#include <chrono>
#include <ctime>

#include "bench/app/PlainFrame.h"

namespace {

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

// The count must be above zero, because both totals are divided by it.
FrameCost TimeFrames(const std::function<void()>& frame, int frames) {
    const double cpuStart = ProcessCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        FinishDrawing();
    }
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return {wall / frames, (ProcessCpuMs() - cpuStart) / frames};
}
