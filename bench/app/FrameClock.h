#pragma once
// Wall and processor time of frames: the processor time is the whole
// process's (every rasteriser thread's too), which is what a frame costs a
// battery.
#include <functional>
#include <vector>

struct FrameCost {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// The costs of blocks of frames taken through a run; the figures are their
// medians, so that a block the machine slowed does not move them.
class FrameCosts {
public:
    void Add(const FrameCost& block) { blocks_.push_back(block); }
    FrameCost Median() const;

private:
    std::vector<FrameCost> blocks_;
};

// The mean cost of `frames` calls of `frame`, each finished before the next.
FrameCost TimeFrames(const std::function<void()>& frame, int frames);
