/*
 * Hands out increasing clip ids without reading files, and tracks only whether music plays.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

AudioClipId SilentAudioDevice::LoadClip(const std::string&) { return AudioClipId{nextClip_++}; }

void SilentAudioDevice::PlayMusic(AudioClipId clip, bool, float) {
    if (clip.IsValid()) musicPlaying_ = true;
}

}  // namespace engine
