/*
 * Reads a whole WAV file into memory and walks its chunks until it finds the samples. The format
 * chunk must come before the data chunk, as it says how to read it; other chunks are skipped. The
 * first data chunk ends the walk with success. On failure `out` may already hold a channel count
 * and sample rate.
 */
#include "platform/web/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The top byte is widened first, since shifting it as an int could run into the sign bit.
std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WavFile::Read(const std::string& path, WavFile& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the file cannot be read";
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "it is not a WAV file";
        return false;
    }
    int bits = 0;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Le32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        // The loop condition guarantees at + 8 bytes, so the subtraction cannot wrap, whereas
        // adding size to at might.
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Le16(body) != 1) {
                error = "its samples are not PCM";
                return false;
            }
            out.channels = Le16(body + 2);
            out.sampleRate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            format = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!format || (bits != 8 && bits != 16) || out.channels < 1 || out.channels > 2 || out.sampleRate <= 0) {
                error = "its format is not 8- or 16-bit mono or stereo PCM";
                return false;
            }
            const std::size_t count = bits == 16 ? size / 2 : size;
            out.samples.resize(count);
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            for (std::size_t i = 0; i < count; ++i)
                out.samples[i] = bits == 16 ? static_cast<std::int16_t>(Le16(body + 2 * i))
                                            : static_cast<std::int16_t>((body[i] - 128) << 8);
            return true;
        }
        // Chunks are padded to an even length that size leaves out: a size of 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    error = "it has no samples";
    return false;
}
