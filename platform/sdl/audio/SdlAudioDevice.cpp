#include "platform/sdl/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"

using engine::AudioClipId;

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixingChannels = 16;
constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ == State::Mixing) {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (audioSubsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::EnsureOpen() {
    if (state_ != State::Unopened) return;
    state_ = State::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ")");
        return;
    }
    audioSubsystemStarted_ = true;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        engine::Log::Warning(std::string("No sound: the audio device cannot open (") + Mix_GetError() + ")");
        return;
    }
    state_ = State::Mixing;
    Mix_AllocateChannels(kMixingChannels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kMixingChannels - 1, kEffectGroup);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0)
        engine::Log::Warning("No sound: the dummy audio driver discards everything played");
}

AudioClipId SdlAudioDevice::LoadClip(const std::string& path) {
    EnsureOpen();
    if (const auto known = idsByPath_.find(path); known != idsByPath_.end()) return AudioClipId{known->second};

    ChunkPtr chunk;
    if (state_ == State::Mixing) {
        // The file is opened here rather than by the mixer, whose own message
        // for a missing file does not say that it is missing.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file) chunk.reset(Mix_LoadWAV_RW(file, 1));
        if (!chunk) {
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
    const AudioClipId clip{static_cast<int>(chunks_.size())};
    chunks_.push_back(std::move(chunk));
    idsByPath_.emplace(path, clip.value);
    return clip;
}

bool SdlAudioDevice::IsKnown(AudioClipId clip) const {
    return clip.IsValid() && clip.value < static_cast<int>(chunks_.size());
}

Mix_Chunk* SdlAudioDevice::Chunk(AudioClipId clip) const {
    return IsKnown(clip) ? chunks_[static_cast<std::size_t>(clip.value)].get() : nullptr;
}

void SdlAudioDevice::PlayMusic(AudioClipId clip, bool loop, float volume) {
    EnsureOpen();
    if (!IsKnown(clip)) return;
    if (state_ != State::Mixing) {
        silentMusicPlaying_ = true;
        return;
    }
    // The channel is halted before its volume changes, so the old track never
    // sounds at the new volume.
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, MixVolume(volume));
    if (Mix_PlayChannel(kMusicChannel, Chunk(clip), loop ? -1 : 0) < 0)
        engine::Log::Warning(std::string("Cannot play music: ") + Mix_GetError());
}

void SdlAudioDevice::StopMusic() {
    silentMusicPlaying_ = false;
    if (state_ == State::Mixing) Mix_HaltChannel(kMusicChannel);
}

bool SdlAudioDevice::IsMusicPlaying() const {
    if (state_ == State::Mixing) return Mix_Playing(kMusicChannel) != 0;
    return silentMusicPlaying_;
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (state_ == State::Mixing) Mix_Volume(kMusicChannel, MixVolume(volume));
}

int SdlAudioDevice::FreeEffectChannel() const {
    for (int channel = kMusicChannel + 1; channel < kMixingChannels; ++channel)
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
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        engine::Log::Warning(std::string("Cannot play sound effect: ") + Mix_GetError());
}
