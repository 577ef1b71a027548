/*
 * Encodes float samples as a complete WAV file in memory and puts it on disk in one replacing
 * step. EncodeWav appends the header fields and then the samples through the Put helpers, so the
 * order of the calls is the file's layout. WriteWavFile writes those bytes to a temporary file and
 * renames it once it is complete.
 */
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace soundgen {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes for RIFF and WAVE, 24 for the fmt chunk, and 8 for the data chunk's tag and size.
constexpr std::uint32_t kHeaderBytes = 44;

// Low byte first, as RIFF requires, whatever the machine's own byte order: 0x1234 is stored as 34
// 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// The array type accepts only four-character literals; their terminating zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    constexpr std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 1000 samples take 2000 data bytes and
    // give 2036.
    PutU32(out, kHeaderBytes - 8 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kPcmFormat);
    PutU16(out, kChannels);
    PutU32(out, rate);
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : samples) {
        const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        // Scaling by 32767 keeps both ends symmetric, so -1 becomes -32767. Without the clamp, a
        // louder sample would not fit in 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

std::optional<std::string> WriteWavFile(const std::filesystem::path& path, std::span<const float> samples,
                                        int sampleRate) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return "cannot write " + temporary.string() + ": " + std::strerror(errno);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a late write error shows in the check below.
        file.close();
        if (!file) {
            // Saved first because removing the file may change errno.
            const std::string reason = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string() + ": " + reason;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + path.string() + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace soundgen
