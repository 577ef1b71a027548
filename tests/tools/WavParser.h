#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen::testing {

// A WAV file read back independently of the writer, checking every size field
// against the bytes actually present.
struct ParsedWav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;
    // Empty when the file is well formed; otherwise what is wrong with it.
    std::string error;

    double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
    // Sample i as a fraction of full scale.
    double At(std::size_t i) const { return samples[i] / 32768.0; }
};

ParsedWav ParseWav(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace soundgen::testing
