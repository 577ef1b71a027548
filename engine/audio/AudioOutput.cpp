/*
 * Routes audio to the installed device or a silent fallback, and counts installations so that ids
 * cached for an earlier device can be recognised as stale.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

namespace {

SilentAudioDevice& Silent() {
    static SilentAudioDevice device;
    return device;
}

AudioDevice* g_installed = nullptr;
std::uint64_t g_generation = 0;

}  // namespace

AudioDevice& AudioOutput::Device() { return g_installed ? *g_installed : Silent(); }

void AudioOutput::Install(AudioDevice* device) {
    g_installed = device;
    ++g_generation;
}

std::uint64_t AudioOutput::Generation() { return g_generation; }

}  // namespace engine
