#pragma once

#include "tools/soundgen/Song.h"

namespace soundgen {

// Desert music on D in the Phrygian dominant mode (D Eb F# G A Bb C): a reed
// drone on D and A, an oud-like plucked tune, and a hand-drum pattern of low
// "dum" and sharp "tek" strokes with finger cymbals. One seamless loop of 12 bars.
Song EgyptTheme();

}  // namespace soundgen
