#pragma once

#include "tools/soundgen/Song.h"

namespace soundgen {

// Calm and friendly, in F major: a soft pad, a bell-like tune over a gentle
// arpeggio, a round bass and a quiet shaker. One seamless loop of 8 bars.
Song MenuTheme();

}  // namespace soundgen
