#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/Instrument.h"

namespace soundgen {

// Renders one note of an instrument held for gateSeconds, including its
// release. The result starts at silence and ends at silence. The seed feeds the
// noise oscillators, so the same arguments always give the same samples.
std::vector<float> RenderNote(const Instrument& instrument, double frequencyHz, double gateSeconds,
                              double velocity, std::uint32_t seed);

}  // namespace soundgen
