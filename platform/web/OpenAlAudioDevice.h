#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

// Sound through OpenAL (Web Audio underneath). Clips are checked when they
// load and decoded into a buffer on first play. The music has a source of
// its own; effects take turns on a few more, the oldest giving way when all
// sound. Browsers start sound only after the player's first touch or key
// (Resume then); until then, or where no device opens, the device runs
// silent but keeps the music's state, so the game behaves the same.
class OpenAlAudioDevice final : public engine::AudioDevice {
public:
    OpenAlAudioDevice();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    engine::AudioClipId LoadClip(const std::string& path) override;
    void PlayMusic(engine::AudioClipId clip, bool loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(engine::AudioClipId clip, float volume) override;

    // Called from the player's first touch or key: lets the page sound.
    void Resume();

private:
    static constexpr int kEffectSources = 8;
    struct Clip {
        std::string path;
        unsigned buffer = 0;
        bool undecodable = false;
    };

    unsigned Buffer(engine::AudioClipId clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned music_ = 0;
    std::vector<unsigned> effects_;
    std::size_t nextEffect_ = 0;
    std::vector<Clip> clips_;
    std::map<std::string, int> idsByPath_;
    bool musicPlaying_ = false;
    bool musicLoops_ = false;
};
