#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

// Sound through SDL2_mixer. The audio device opens on first use, so a game
// that never makes a sound never opens one. Loading a clip checks its file;
// music then streams from the file (a long track decoded whole would hold
// megabytes), and an effect is decoded into memory the first time it plays.
// Effects overlap on the mixing channels, and when every channel is busy
// the oldest effect gives way.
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
    // With no music and no effect sounding, closes the output, so that
    // neither the mixing thread nor the sound server runs for silence; the
    // next request opens it again. While only effects sound, asks to be
    // asked again shortly.
    double Rest() override;

    // True while the mixer is open, whether or not its driver is heard;
    // false before first use, while resting, and when the device runs
    // without a mixer.
    bool IsMixerOpen() const { return state_ == State::Mixing; }

private:
    // Resting: the mixer was open and is closed until the next request.
    enum class State { Unopened, Mixing, Resting, Silent };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<_Mix_Music, MusicDeleter>;
    struct Clip {
        std::string path;
        ChunkPtr chunk;  // decoded on the clip's first play as an effect
        bool undecodable = false;  // that decoding failed: reported once, not retried
    };

    void EnsureOpen();
    // Opens the mixer; false (state Silent, the reason logged) when it cannot.
    bool OpenMixer();
    // The clip's samples when mixing, decoded on first use; nullptr for an
    // unknown id, when silent, or when the file no longer decodes.
    Mix_Chunk* Chunk(engine::AudioClipId clip);
    bool IsKnown(engine::AudioClipId clip) const;
    int FreeEffectChannel() const;

    State state_ = State::Unopened;
    bool audioSubsystemStarted_ = false;
    std::vector<Clip> clips_;
    std::map<std::string, int> idsByPath_;
    MusicPtr music_;  // the track streaming now
    // The music's state while silent, where the mixer does not keep it.
    bool silentMusicPlaying_ = false;
};
