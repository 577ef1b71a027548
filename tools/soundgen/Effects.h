#pragma once

#include "tools/soundgen/Song.h"

namespace soundgen {

// The sound effects, each rendered once (RenderOneShot). They are written at
// 60 beats per minute, so a beat in their scores is one second.

// A crunchy impact: a falling thump under a burst of distorted noise.
Song HitEffect();
// A short, soft tick.
Song ButtonClickEffect();
// Two quick bright notes, a fifth up to a ringing top note.
Song CollectCoinsEffect();
// A fast rising major arpeggio.
Song CollectFruitEffect();
// A short bite: a rising pop with a crisp crunch.
Song EatFruitEffect();
// A short brass fanfare ending on a held major chord.
Song NewHighScoreEffect();
// A low thump with a sizzling fuse.
Song SpawnBombEffect();

}  // namespace soundgen
