/*
 * Turns each call of the audio interface into a Request in one bounded list and keeps the music
 * state beside it. Loading numbers the paths in order of first load, and later calls turn a clip
 * id back into its path through PathOf, so a request can be read on its own. The music state lives
 * outside the list, so dropping or clearing requests does not change it.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include <utility>

using engine::AudioClipId;

AudioClipId RecordingAudioDevice::LoadClip(const std::string& path) {
    // The id is the index a new path takes in paths_: loading a, b, a gives 0, 1, 0, and the
    // repeated load is still recorded.
    auto [it, added] = idsByPath_.try_emplace(path, static_cast<int>(paths_.size()));
    if (added) paths_.push_back(path);
    const AudioClipId clip{it->second};
    Record({Request::Kind::LoadClip, clip, 0.0f, false, path});
    return clip;
}

void RecordingAudioDevice::PlayMusic(AudioClipId clip, bool loop, float volume) {
    Record({Request::Kind::PlayMusic, clip, volume, loop, PathOf(clip)});
    // A clip without a path is recorded but leaves the music state as it was.
    if (PathOf(clip).empty()) return;
    musicPlaying_ = true;
    musicPath_ = PathOf(clip);
    musicVolume_ = volume;
}

void RecordingAudioDevice::StopMusic() {
    Record({Request::Kind::StopMusic, AudioClipId{}});
    musicPlaying_ = false;
}

void RecordingAudioDevice::SetMusicVolume(float volume) {
    Record({Request::Kind::SetMusicVolume, AudioClipId{}, volume});
    musicVolume_ = volume;
}

void RecordingAudioDevice::PlayEffect(AudioClipId clip, float volume) {
    Record({Request::Kind::PlayEffect, clip, volume, false, PathOf(clip)});
}

std::vector<std::string> RecordingAudioDevice::PlayedEffects() const {
    std::vector<std::string> played;
    for (const Request& request : requests_)
        if (request.kind == Request::Kind::PlayEffect && !request.path.empty()) played.push_back(request.path);
    return played;
}

std::string RecordingAudioDevice::PathOf(AudioClipId clip) const {
    if (!clip.IsValid() || clip.value >= static_cast<int>(paths_.size())) return {};
    return paths_[static_cast<std::size_t>(clip.value)];
}

void RecordingAudioDevice::Record(Request request) {
    if (requests_.size() == kMaxRequests) requests_.pop_front();
    requests_.push_back(std::move(request));
}
