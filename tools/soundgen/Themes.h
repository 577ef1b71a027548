#pragma once

#include "tools/soundgen/Song.h"

namespace soundgen {

// The three music tracks, each one seamless loop of whole bars.

// Calm and friendly, in F major: a soft pad, a bell-like tune over a gentle
// arpeggio, a round bass and a quiet shaker.
Song MenuTheme();

// Cheerful, in G major: a plucked tune, a bouncy oom-pah bass, off-beat chord
// strums and a light kit.
Song VillageTheme();

// Desert music on D in the Phrygian dominant mode (D Eb F# G A Bb C): a reed
// drone on D and A, an oud-like plucked tune, and a hand-drum pattern of low
// "dum" and sharp "tek" strokes with finger cymbals.
Song EgyptTheme();

}  // namespace soundgen
