#include "platform/sdl/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>
#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"

using engine::AudioClipId;

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// Every buffer wakes the mixing thread and the sound server, music or not:
// 2048 frames (46 ms) wake them half as often as 1024 did, which took about
// 0.2 s of CPU per 10 s in the game and 0.5 s in the server with a window at
// rest, for effects that start at most 23 ms later.
constexpr int kBufferFrames = 2048;
constexpr int kMixingChannels = 16;

// The sound library below SDL writes its own lines to the console while it
// looks for a device (eight of them on a machine without a sound card); the
// game's one warning says what matters.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void SdlAudioDevice::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ == State::Mixing) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        music_.reset();
        clips_.clear();
        Mix_CloseAudio();
    }
    if (audioSubsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::EnsureOpen() {
    if (state_ == State::Resting) {
        OpenMixer();
        return;
    }
    if (state_ != State::Unopened) return;
    state_ = State::Silent;
    snd_lib_error_set_handler(QuietSoundLibrary);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ")");
        return;
    }
    audioSubsystemStarted_ = true;
    if (!OpenMixer()) return;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0)
        engine::Log::Warning("No sound: the dummy audio driver discards everything played");
}

bool SdlAudioDevice::OpenMixer() {
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        engine::Log::Warning(std::string("No sound: the audio device cannot open (") + Mix_GetError() + ")");
        state_ = State::Silent;
        return false;
    }
    state_ = State::Mixing;
    Mix_AllocateChannels(kMixingChannels);
    return true;
}

double SdlAudioDevice::Rest() {
    constexpr double kAskAgain = 0.25;
    if (state_ != State::Mixing) return std::numeric_limits<double>::infinity();
    if (Mix_PlayingMusic() != 0) return std::numeric_limits<double>::infinity();
    if (Mix_Playing(-1) != 0) return kAskAgain;
    // Decoded effects keep the output's format, which the mixer opens with
    // again; the streamed track goes, and the next one is opened anew.
    music_.reset();
    Mix_CloseAudio();
    state_ = State::Resting;
    return std::numeric_limits<double>::infinity();
}

AudioClipId SdlAudioDevice::LoadClip(const std::string& path) {
    EnsureOpen();
    if (const auto known = idsByPath_.find(path); known != idsByPath_.end()) return AudioClipId{known->second};

    if (state_ == State::Mixing) {
        // Opening the file as a stream reads its format and no samples. The
        // file is opened here rather than by the mixer, whose own message for
        // a missing file does not say that it is missing.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        const MusicPtr check(file ? Mix_LoadMUSType_RW(file, MUS_WAV, 1) : nullptr);
        if (!check) {
            engine::Log::Error("Cannot load sound \"" + path + "\": " + (file ? Mix_GetError() : SDL_GetError()));
            return {};
        }
    } else {
        // Without a mixer the file is still read, so a broken asset is
        // reported on every machine, not only on those with sound.
        SDL_AudioSpec format;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &samples, &length)) {
            engine::Log::Error("Cannot load sound \"" + path + "\": " + SDL_GetError());
            return {};
        }
        SDL_FreeWAV(samples);
    }
    const AudioClipId clip{static_cast<int>(clips_.size())};
    clips_.push_back(Clip{path, nullptr, false});
    idsByPath_.emplace(path, clip.value);
    return clip;
}

bool SdlAudioDevice::IsKnown(AudioClipId clip) const {
    return clip.IsValid() && clip.value < static_cast<int>(clips_.size());
}

Mix_Chunk* SdlAudioDevice::Chunk(AudioClipId clip) {
    if (state_ != State::Mixing || !IsKnown(clip)) return nullptr;
    Clip& entry = clips_[static_cast<std::size_t>(clip.value)];
    if (!entry.chunk && !entry.undecodable) {
        entry.chunk.reset(Mix_LoadWAV(entry.path.c_str()));
        if (!entry.chunk) {
            entry.undecodable = true;
            engine::Log::Error("Cannot play sound \"" + entry.path + "\": " + Mix_GetError());
        }
    }
    return entry.chunk.get();
}

void SdlAudioDevice::PlayMusic(AudioClipId clip, bool loop, float volume) {
    EnsureOpen();
    if (!IsKnown(clip)) return;
    if (state_ != State::Mixing) {
        silentMusicPlaying_ = true;
        return;
    }
    // The old track is halted before the volume changes, so it never sounds
    // at the new volume.
    Mix_HaltMusic();
    music_.reset();
    const std::string& path = clips_[static_cast<std::size_t>(clip.value)].path;
    music_.reset(Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), MUS_WAV, 1));
    if (!music_) {
        engine::Log::Error("Cannot play music \"" + path + "\": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) < 0)
        engine::Log::Warning(std::string("Cannot play music: ") + Mix_GetError());
}

void SdlAudioDevice::StopMusic() {
    silentMusicPlaying_ = false;
    if (state_ == State::Mixing) Mix_HaltMusic();
}

bool SdlAudioDevice::IsMusicPlaying() const {
    if (state_ == State::Mixing) return Mix_PlayingMusic() != 0;
    return silentMusicPlaying_;
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (state_ == State::Mixing) Mix_VolumeMusic(MixVolume(volume));
}

int SdlAudioDevice::FreeEffectChannel() const {
    for (int channel = 0; channel < kMixingChannels; ++channel)
        if (Mix_Playing(channel) == 0) return channel;
    return -1;
}

void SdlAudioDevice::PlayEffect(AudioClipId clip, float volume) {
    EnsureOpen();
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // Only this thread starts channels, so a channel found idle stays idle
    // until it is started here, and its volume can be set first.
    int channel = FreeEffectChannel();
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        engine::Log::Warning(std::string("Cannot play sound effect: ") + Mix_GetError());
}
