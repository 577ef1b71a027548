#pragma once
// Wall and processor time of frames: the processor time is the whole
// process's (every rasteriser thread's too), which is what a frame costs a
// battery.
#include <functional>

struct FrameCost {
    double wallMs = 0.0;
    double cpuMs = 0.0;

    FrameCost& operator+=(const FrameCost& other) {
        wallMs += other.wallMs;
        cpuMs += other.cpuMs;
        return *this;
    }
};

// The mean cost of `frames` calls of `frame`, each finished before the next.
FrameCost TimeFrames(const std::function<void()>& frame, int frames);
