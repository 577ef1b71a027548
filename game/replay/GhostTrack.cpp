/*
 * Looks up the sample in force at a time by binary search.
 */
#include "game/replay/GhostTrack.h"

#include <algorithm>

const GhostTrack::Sample* GhostTrack::At(double time) const {
    if (samples.empty() || time < samples.front().time || time > samples.back().time) return nullptr;
    // Finds the first later sample: with times 0, 0.5 and 1, a time of 0.7 finds 1 and prev()
    // gives 0.5.
    const auto after = std::upper_bound(samples.begin(), samples.end(), time,
                                        [](double t, const Sample& sample) { return t < sample.time; });
    return &*std::prev(after);
}
