#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/soundgen/SampleRate.h"

namespace soundgen {

// A standard RIFF/WAVE file: 16-bit PCM, one channel. Samples are clamped to
// [-1, 1] and rounded to the nearest 16-bit step.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate = kSampleRate);

// Writes EncodeWav's bytes to path through a temporary file beside it that is
// then renamed over path, so a failed write leaves an older file intact.
// Returns a message naming the file and the reason on failure.
std::optional<std::string> WriteWavFile(const std::filesystem::path& path, std::span<const float> samples,
                                        int sampleRate = kSampleRate);

}  // namespace soundgen
