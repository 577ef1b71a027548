#pragma once

#include "tools/soundgen/Song.h"

namespace soundgen {

// Cheerful, in G major: a plucked tune, a bouncy oom-pah bass, off-beat chord
// strums and a light kit. One seamless loop of 16 bars.
Song VillageTheme();

}  // namespace soundgen
