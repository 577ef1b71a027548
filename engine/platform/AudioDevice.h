#pragma once
#include <limits>
#include <string>

namespace engine {

// A clip loaded by an audio device; valid only with the device that made it.
struct AudioClipId {
    int value = -1;

    bool IsValid() const { return value >= 0; }
    friend bool operator==(AudioClipId, AudioClipId) = default;
};

// The sound output under the engine's audio sources: one music track at a
// time, which may loop, and any number of overlapping one-shot effects.
// Volumes are 0..1. Requests with an invalid clip are ignored. A device that
// has no working output still accepts every request and keeps its state, so
// the game behaves the same with or without sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Called once per clip file (a WAV) while content loads; invalid id, with the file and reason logged, on failure.
    virtual AudioClipId LoadClip(const std::string& path) = 0;
    // Called when a music source starts: replaces any music and plays the clip from its beginning.
    virtual void PlayMusic(AudioClipId clip, bool loop, float volume) = 0;
    // Called when a music source stops; nothing happens when no music plays.
    virtual void StopMusic() = 0;
    // Called when a music source is asked if it plays: true from PlayMusic to StopMusic or a one-pass track's end.
    virtual bool IsMusicPlaying() const = 0;
    // Called when a music source's volume changes while it plays.
    virtual void SetMusicVolume(float volume) = 0;
    // Called for every one-shot effect: plays the clip once over whatever else sounds, leaving the music alone.
    virtual void PlayEffect(AudioClipId clip, float volume) = 0;
    // Called when the game is about to rest (nothing to draw until an event):
    // an output with nothing to play lets go of the sound system until the
    // next request, which takes it up again. Returns the seconds after which
    // to ask again (an effect still sounding ends by then), or infinity.
    virtual double Rest() { return std::numeric_limits<double>::infinity(); }
};

}  // namespace engine
