/*
 * Times a block of frames as mean wall and processor milliseconds per frame, and reduces the
 * collected blocks to medians. The two medians are taken separately, so the pair may match no
 * single block.
 */
#include "bench/app/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "bench/app/PlainFrame.h"

namespace {

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

FrameCost FrameCosts::Median() const {
    std::vector<double> wall, cpu;
    for (const FrameCost& block : blocks_) {
        wall.push_back(block.wallMs);
        cpu.push_back(block.cpuMs);
    }
    return {MedianOf(wall), MedianOf(cpu)};
}

// The count must be above zero, since both totals are divided by it.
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
