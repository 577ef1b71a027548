/*
 * Shares one music channel between sources by tickets: Play stamps its source and the channel with
 * a new number, and a source whose ticket no longer matches cannot stop or adjust the music.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (IsPlaying()) AudioOutput::Device().SetMusicVolume(volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    const AudioClipId id = clip_->Id();
    // A clip the device could not load plays as silence.
    if (!id.IsValid()) {
        Stop();
        return;
    }
    ticket_ = ++lastTicket_;
    channelTicket_ = ticket_;
    ticketGeneration_ = AudioOutput::Generation();
    AudioOutput::Device().PlayMusic(id, loop_, volume_);
}

void AudioSource::Stop() {
    if (OwnsMusic()) {
        AudioOutput::Device().StopMusic();
        channelTicket_ = 0;
    }
    ticket_ = 0;
}

bool AudioSource::IsPlaying() const { return OwnsMusic() && AudioOutput::Device().IsMusicPlaying(); }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    AudioOutput::Device().PlayEffect(clip->Id(), std::clamp(volume, 0.0f, 1.0f));
}

bool AudioSource::OwnsMusic() const {
    // Zero means no ticket, so a stopped source does not match a cleared channel. The generation
    // check drops tickets issued before another device was installed.
    return ticket_ != 0 && ticket_ == channelTicket_ && ticketGeneration_ == AudioOutput::Generation();
}

}  // namespace engine
