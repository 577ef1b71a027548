/*
 * Plays music and short effects through one OpenAL context opened in the constructor. LoadClip
 * checks a file and hands out an id, which is an index into clips_; Buffer turns that id into an
 * OpenAL buffer on first use and keeps it for later plays. PlayMusic and PlayEffect both go
 * through Buffer and start nothing when it returns 0. A null context_ marks the silent device:
 * OpenAL calls are skipped, while musicPlaying_ and musicLoops_ still follow the caller.
 */
#include "platform/web/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include "engine/base/Log.h"
#include "platform/web/WavFile.h"

OpenAlAudioDevice::OpenAlAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // On failure the members stay null, and the other methods test context_ before they touch
    // OpenAL.
    if (!context || !alcMakeContextCurrent(context)) {
        engine::Log::Warning("No sound: the browser offers no audio output");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
    alGenSources(1, &music_);
    effects_.resize(kEffectSources);
    alGenSources(kEffectSources, effects_.data());
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!context_) return;
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source; the context goes last because both deletions need it current.
    alDeleteSources(1, &music_);
    alDeleteSources(static_cast<ALsizei>(effects_.size()), effects_.data());
    for (const Clip& clip : clips_)
        if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioDevice::Resume() {
    if (!context_) return;
    EM_ASM({
        for (const id in AL.contexts) {
            const context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state !== 'running') context.audioCtx.resume();
        }
    });
}

engine::AudioClipId OpenAlAudioDevice::LoadClip(const std::string& path) {
    const auto known = idsByPath_.find(path);
    if (known != idsByPath_.end()) return {known->second};
    // The samples read here are dropped; the read only proves the file good. A failed path gets no
    // id and is not remembered, so another call reads it again.
    WavFile wav;
    std::string error;
    if (!WavFile::Read(path, wav, error)) {
        engine::Log::Error("Cannot load the sound '" + path + "': " + error);
        return {};
    }
    // Clips are never removed, so an index stays valid as an id for the device's life.
    const int id = static_cast<int>(clips_.size());
    clips_.push_back({path, 0, false});
    idsByPath_.emplace(path, id);
    return {id};
}

unsigned OpenAlAudioDevice::Buffer(engine::AudioClipId clip) {
    if (!context_ || !clip.IsValid() || clip.value >= static_cast<int>(clips_.size())) return 0;
    Clip& entry = clips_[static_cast<std::size_t>(clip.value)];
    // A clip that failed once returns 0 from here on, without another read or log line.
    if (entry.buffer || entry.undecodable) return entry.buffer;
    WavFile wav;
    std::string error;
    if (!WavFile::Read(entry.path, wav, error)) {
        engine::Log::Error("Cannot play the sound '" + entry.path + "': " + error);
        entry.undecodable = true;
        return 0;
    }
    alGenBuffers(1, &entry.buffer);
    alBufferData(entry.buffer, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size() * sizeof(std::int16_t)), wav.sampleRate);
    return entry.buffer;
}

void OpenAlAudioDevice::PlayMusic(engine::AudioClipId clip, bool loop, float volume) {
    if (!clip.IsValid() || clip.value >= static_cast<int>(clips_.size())) return;
    // Recorded before Buffer is asked, so a device without a context still reports the music as
    // playing until StopMusic.
    musicPlaying_ = true;
    musicLoops_ = loop;
    const unsigned buffer = Buffer(clip);
    if (!buffer) return;
    // OpenAL rejects a new AL_BUFFER on a playing source, so the source is stopped first.
    alSourceStop(music_);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(music_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(music_, AL_GAIN, volume);
    alSourcePlay(music_);
}

void OpenAlAudioDevice::StopMusic() {
    musicPlaying_ = false;
    if (context_) alSourceStop(music_);
}

bool OpenAlAudioDevice::IsMusicPlaying() const {
    // A looping track does not end by itself, so the flag alone answers; the source is asked only
    // about a track that plays once.
    if (!musicPlaying_ || !context_ || musicLoops_) return musicPlaying_;
    ALint state = AL_STOPPED;
    alGetSourcei(music_, AL_SOURCE_STATE, &state);
    // A track that never started (sound not yet allowed) still counts as
    // playing, as it would on a silent device.
    ALint buffer = 0;
    alGetSourcei(music_, AL_BUFFER, &buffer);
    return buffer == 0 || state == AL_PLAYING || state == AL_INITIAL;
}

void OpenAlAudioDevice::SetMusicVolume(float volume) {
    if (context_) alSourcef(music_, AL_GAIN, volume);
}

void OpenAlAudioDevice::PlayEffect(engine::AudioClipId clip, float volume) {
    const unsigned buffer = Buffer(clip);
    if (!buffer) return;
    // A free source if there is one, else the one that started longest ago.
    std::size_t chosen = nextEffect_;
    // The search starts at nextEffect_ and wraps. With nextEffect_ at 6, sources 6 and 7 playing
    // and 0 free, 0 is chosen and the next search starts at 1. If all eight play, 6 is cut off and
    // the next starts at 7.
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        const std::size_t at = (nextEffect_ + i) % effects_.size();
        ALint state = AL_STOPPED;
        alGetSourcei(effects_[at], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = at;
            break;
        }
    }
    nextEffect_ = (chosen + 1) % effects_.size();
    const unsigned source = effects_[chosen];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
}
