#pragma once
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

// An audio device with no output that keeps the latest requests, in order, so
// tests can check what the game asked to hear. It keeps at most
// kMaxRequests of them, dropping the oldest, so a long headless run does not
// grow. It reads no files: a clip id stands for the path it was loaded from,
// and loading a path again gives the same id.
class RecordingAudioDevice final : public engine::AudioDevice {
public:
    struct Request {
        enum class Kind { LoadClip, PlayMusic, StopMusic, SetMusicVolume, PlayEffect };
        Kind kind;
        engine::AudioClipId clip;
        float volume = 0.0f;
        bool loop = false;
        // The clip's file for LoadClip, PlayMusic and PlayEffect.
        std::string path;
    };

    static constexpr std::size_t kMaxRequests = 4096;

    RecordingAudioDevice() = default;
    RecordingAudioDevice(const RecordingAudioDevice&) = delete;
    RecordingAudioDevice& operator=(const RecordingAudioDevice&) = delete;

    engine::AudioClipId LoadClip(const std::string& path) override;
    void PlayMusic(engine::AudioClipId clip, bool loop, float volume) override;
    void StopMusic() override;
    // Music that was started stays playing until stopped, looping or not:
    // nothing here keeps time.
    bool IsMusicPlaying() const override { return musicPlaying_; }
    void SetMusicVolume(float volume) override;
    void PlayEffect(engine::AudioClipId clip, float volume) override;
    // Counts the calls and answers what SetRestAnswer said (infinity unless told).
    double Rest() override {
        ++rests_;
        return restAnswer_;
    }
    void SetRestAnswer(double seconds) { restAnswer_ = seconds; }
    int Rests() const { return rests_; }

    // The latest requests, oldest first.
    const std::deque<Request>& Requests() const { return requests_; }
    // The effects among the latest requests, oldest first, by file.
    std::vector<std::string> PlayedEffects() const;
    // The file of the music last started; empty before any.
    const std::string& MusicPath() const { return musicPath_; }
    float MusicVolume() const { return musicVolume_; }
    // The file a clip was loaded from; empty for an id this device did not make.
    std::string PathOf(engine::AudioClipId clip) const;
    void ClearRequests() { requests_.clear(); }

private:
    std::vector<std::string> paths_;
    std::map<std::string, int> idsByPath_;
    void Record(Request request);

    std::deque<Request> requests_;
    bool musicPlaying_ = false;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    int rests_ = 0;
    double restAnswer_ = std::numeric_limits<double>::infinity();
};
