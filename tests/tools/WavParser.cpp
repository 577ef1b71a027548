/*
 * Decodes WAV bytes by walking the RIFF chunks after the header and stopping at the data chunk.
 * The first rule broken puts a message in error and ends the parse, so the other fields count only
 * when error is empty. The fmt chunk has to come before data, and chunks of other kinds are
 * skipped.
 */
#include "tests/tools/WavParser.h"

#include <fstream>
#include <iterator>

namespace soundgen::testing {

namespace {

// Little-endian: bytes 44 AC 00 00 give 0xAC44 = 44100. The top byte is widened before the shift
// because 0x80 or more would not fit a signed int. Callers check the bounds.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4) == tag;
}

}  // namespace

ParsedWav ParseWav(const std::vector<std::uint8_t>& bytes) {
    ParsedWav wav;
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        wav.error = "no RIFF/WAVE header";
        return wav;
    }
    // The RIFF size leaves out the tag and the size field, 8 bytes in all: a 44-byte file stores
    // 36.
    if (U32(bytes, 4) != bytes.size() - 8) {
        wav.error = "RIFF size " + std::to_string(U32(bytes, 4)) + " does not match file size " +
                    std::to_string(bytes.size());
        return wav;
    }
    bool sawFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            wav.error = "chunk at " + std::to_string(at) + " runs past the end of the file";
            return wav;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                wav.error = "fmt chunk too short";
                return wav;
            }
            wav.format = U16(bytes, body);
            wav.channels = U16(bytes, body + 2);
            wav.sampleRate = U32(bytes, body + 4);
            wav.byteRate = U32(bytes, body + 8);
            wav.blockAlign = U16(bytes, body + 12);
            wav.bitsPerSample = U16(bytes, body + 14);
            sawFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!sawFormat) {
                wav.error = "data chunk before fmt chunk";
                return wav;
            }
            // Requires data to be the last chunk, with nothing after it.
            if (body + size != bytes.size()) {
                wav.error = "data size " + std::to_string(size) + " does not reach the end of the file";
                return wav;
            }
            // Reads two bytes at a time; the cast restores the sign, so 0xFFFF becomes -1.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(U16(bytes, body + i)));
            return wav;
        }
        // Chunks start on even offsets, so an odd size is followed by one padding byte: a body of
        // 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    wav.error = "no data chunk";
    return wav;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened yields no bytes, which ParseWav reports as a missing header.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace soundgen::testing
