#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;

// Sound through SDL2_mixer. The audio device opens on first use, so a game
// that never makes a sound never opens one. Clips are loaded whole into
// memory; music plays on a mixing channel of its own, effects on the others,
// and when every effect channel is busy the oldest effect gives way.
//
// Where sound cannot be heard - the audio system or device cannot start, or
// SDL_AUDIODRIVER=dummy discards it - one warning is logged and the device
// runs silent: clips are still checked and ids handed out, and the music's
// playing state still follows the requests, so the game behaves the same.
// One instance exists at a time (the mixer is process-wide).
class SdlAudioDevice final : public engine::AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    engine::AudioClipId LoadClip(const std::string& path) override;
    void PlayMusic(engine::AudioClipId clip, bool loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(engine::AudioClipId clip, float volume) override;

    // True once the mixer is open, whether or not its driver is heard; false
    // before first use and when the device runs without a mixer.
    bool IsMixerOpen() const { return state_ == State::Mixing; }

private:
    enum class State { Unopened, Mixing, Silent };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    void EnsureOpen();
    // The clip's samples when mixing; nullptr for an unknown id or when silent.
    Mix_Chunk* Chunk(engine::AudioClipId clip) const;
    bool IsKnown(engine::AudioClipId clip) const;
    int FreeEffectChannel() const;

    State state_ = State::Unopened;
    bool audioSubsystemStarted_ = false;
    std::vector<ChunkPtr> chunks_;
    std::map<std::string, int> idsByPath_;
    // The music's state while silent, where no channel keeps it.
    bool silentMusicPlaying_ = false;
};
