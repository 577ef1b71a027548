#pragma once
#include <cstddef>
#include <vector>

#include "tools/soundgen/Song.h"

namespace soundgen {

// Number of samples of one loop of the song: its bars at its tempo.
std::size_t LoopSamples(const Song& song);

// Renders the song as a seamless loop of LoopSamples() samples: whatever is
// still sounding at the end (release tails, a note that runs over the last bar
// line) is folded back onto the start, the way it sounds when the loop repeats.
// Throws std::invalid_argument for a malformed score.
std::vector<float> RenderLoop(const Song& song);

// Renders the song once, from silence to the end of its last note, with the
// first and last few milliseconds faded so the clip neither starts nor ends
// with a click. Throws std::invalid_argument for a malformed score.
std::vector<float> RenderOneShot(const Song& song);

}  // namespace soundgen
