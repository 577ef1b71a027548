#pragma once
#include "engine/platform/AudioDevice.h"

namespace engine {

// The device audio sources use while the app has installed none: it reads no
// files and makes no sound, but hands out clip ids and keeps the music's
// playing state, so the game behaves the same with or without sound.
class SilentAudioDevice final : public AudioDevice {
public:
    SilentAudioDevice() = default;
    SilentAudioDevice(const SilentAudioDevice&) = delete;
    SilentAudioDevice& operator=(const SilentAudioDevice&) = delete;

    AudioClipId LoadClip(const std::string& path) override;
    void PlayMusic(AudioClipId clip, bool loop, float volume) override;
    void StopMusic() override { musicPlaying_ = false; }
    bool IsMusicPlaying() const override { return musicPlaying_; }
    void SetMusicVolume(float) override {}
    void PlayEffect(AudioClipId, float) override {}

private:
    int nextClip_ = 0;
    bool musicPlaying_ = false;
};

}  // namespace engine
