#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A component that plays sound through the installed audio device.
//
// Play starts the source's clip on the device's single music channel, from
// its beginning, with the source's loop flag and volume; the channel belongs
// to the source that started it last, so another source's Play takes it over
// and this one then reads as not playing. PlayOneShot plays any clip once
// over everything else and leaves the source's own clip, volume and music
// alone. A source stops its music when it is disabled or its object is
// deactivated or destroyed.
class AudioSource : public Behaviour {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Clamped to 0..1; reaches the device at once while this source plays.
    void SetVolume(float volume);

    // Starts the clip from its beginning. Without a clip it does nothing; a
    // clip the device could not load stops this source's music instead.
    void Play();
    // Stops this source's music; the music of another source plays on.
    void Stop();
    bool IsPlaying() const;
    // Plays a clip once at a volume (clamped to 0..1); null is ignored.
    void PlayOneShot(const AudioClipPtr& clip, float volume);

    void OnDisabled() override { Stop(); }

private:
    bool OwnsMusic() const;

    // Which Play holds the music channel: each Play takes a new ticket.
    static inline std::uint64_t lastTicket_ = 0;
    static inline std::uint64_t channelTicket_ = 0;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    std::uint64_t ticket_ = 0;
    std::uint64_t ticketGeneration_ = 0;
};

}  // namespace engine
