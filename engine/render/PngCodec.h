#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// PNG files of 8-bit RGB and RGBA images. Failures return false and put a
// sentence naming what is wrong into `error`; they never throw or crash.
class PngCodec {
public:
    // zlib's levels run from 0 (store) to 9 (smallest). Level 1 encodes a
    // phone-sized capture several times faster than zlib's default (-1,
    // which is level 6) for files a little larger.
    static constexpr int kFastLevel = 1;
    static constexpr int kDefaultZlibLevel = -1;
    // Larger images are refused when decoding, so a damaged header cannot
    // ask for gigabytes.
    static constexpr int kMaxDecodedSide = 16384;

    static bool Encode(const Image& image, std::vector<std::uint8_t>& out, std::string& error,
                       int level = kFastLevel);

    // Any PNG (palette, grey, 16-bit, interlaced) decodes to RGBA when it
    // has transparency and to RGB otherwise.
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error);

    // Writes through a temporary file renamed over `path`, so a failed write
    // never leaves a damaged file in place of an old one.
    static bool WriteFile(const std::string& path, const Image& image, std::string& error, int level = kFastLevel);
    static bool ReadFile(const std::string& path, Image& out, std::string& error);
};

}  // namespace engine
