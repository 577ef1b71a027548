#pragma once
#include "engine/audio/AudioClip.h"
#include "game/audio/SoundEffectName.h"

// One entry of the sound manager's effect list: the clip played for a name.
struct SoundEffect {
    SoundEffectName effectName = SoundEffectName::HIT;
    engine::AudioClipPtr effectAudio;
};
