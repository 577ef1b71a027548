/*
 * Resolves a clip's id on first use and caches it per device installation, failed loads included,
 * until the generation changes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioOutput.h"

namespace engine {

AudioClipId AudioClip::Id() const {
    const std::uint64_t generation = AudioOutput::Generation();
    if (!loaded_ || loadedFor_ != generation) {
        id_ = AudioOutput::Device().LoadClip(path_);
        loadedFor_ = generation;
        loaded_ = true;
    }
    return id_;
}

}  // namespace engine
