#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A PCM WAV file (8 or 16 bits, mono or stereo) read whole, its samples as
// 16-bit.
struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // False with `error` naming what is wrong.
    static bool Read(const std::string& path, WavFile& out, std::string& error);
};
