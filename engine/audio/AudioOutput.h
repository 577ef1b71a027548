#pragma once
#include <cstdint>

#include "engine/platform/AudioDevice.h"

namespace engine {

// The audio device under every audio source and clip. The app installs the
// real device (or the headless recording one) at start-up; until then, and
// after Install(nullptr), a silent device stands in. The installed device is
// the caller's and must stay alive until it is replaced or uninstalled.
class AudioOutput {
public:
    static AudioDevice& Device();
    static void Install(AudioDevice* device);
    // Changes with every Install: clip ids and the music channel of one
    // device mean nothing on the next.
    static std::uint64_t Generation();
};

}  // namespace engine
