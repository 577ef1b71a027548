#pragma once
#include <filesystem>
#include <string>

namespace audio_testing {

// A folder of small clips made for one test, removed with the object.
class TestClips {
public:
    TestClips();
    ~TestClips();
    TestClips(const TestClips&) = delete;
    TestClips& operator=(const TestClips&) = delete;

    // A mono 16-bit WAV of a quiet 440 Hz tone lasting the given time.
    std::string Tone(const std::string& name, double seconds) const;
    // A file with the given name holding the given bytes.
    std::string File(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path dir_;
};

// The folder the build writes the game's sounds into: under ZORBLY_BUILD_DIR
// when set, else under the build that holds this test program; empty when
// neither can be told.
std::filesystem::path GeneratedSoundsDir();

}  // namespace audio_testing
