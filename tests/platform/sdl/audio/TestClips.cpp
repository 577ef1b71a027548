/*
 * Makes sound files for tests in a temporary directory that lives as long as its object. A tone is
 * built whole in memory, by appending little-endian header fields and then samples to a string,
 * and is written out the same way as bytes handed in by a test. A separate function finds the
 * folder of built sounds from the environment or from where the running program lies.
 */
#include "tests/platform/sdl/audio/TestClips.h"

#include <stdexcept>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace audio_testing {

namespace {

// Least significant byte first, as RIFF wants: 22050 is 0x5622, so two bytes of it come out as 22
// 56.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

TestClips::TestClips() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorbly_audio_XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so pattern is the real path only
    // after this call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory " + pattern);
    dir_ = pattern;
}

TestClips::~TestClips() {
    // The overload taking an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string TestClips::Tone(const std::string& name, double seconds) const {
    const int rate = 22050;
    const auto count = static_cast<std::uint32_t>(seconds * rate);
    std::string wav = "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples. One second has 22050 samples, so 44100 + 36 = 44136.
    Put(wav, 36 + count * 2, 4);
    wav += "WAVEfmt ";
    Put(wav, 16, 4);
    Put(wav, 1, 2);
    Put(wav, 1, 2);
    Put(wav, rate, 4);
    Put(wav, rate * 2, 4);
    Put(wav, 2, 2);
    Put(wav, 16, 2);
    wav += "data";
    Put(wav, count * 2, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double sample = 0.2 * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        // The peak is 0.2 * 32767, rounded to 6553. Going through int16 to uint16 keeps the two's
        // complement bits, so -1 is written as FF FF.
        Put(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767))), 2);
    }
    return File(name, wav);
}

std::string TestClips::File(const std::string& name, const std::string& bytes) const {
    const auto path = dir_ / name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::filesystem::path GeneratedSoundsDir() {
    if (const char* build = std::getenv("ZORBLY_BUILD_DIR"); build && *build)
        return std::filesystem::path(build) / "assets" / "sounds";
    // This program is built two folders below the build's top (platform/sdl/).
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // The first parent drops the program's name and the next two the folders:
    // build/platform/sdl/test gives build.
    return self.parent_path().parent_path().parent_path() / "assets" / "sounds";
}

}  // namespace audio_testing
