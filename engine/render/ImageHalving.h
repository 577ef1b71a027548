#pragma once
#include "engine/render/Image.h"

namespace engine {

// The next level of a mipmap chain: half the size each way, rounded down
// but at least one pixel, as GL sizes the levels; each pixel the rounded
// average of the 2 x 2 it covers, so an odd last row or column is left out
// (a single row or column is averaged with itself). Same format; a 1 x 1
// image halves to a copy of itself, an empty one to an empty one.
Image HalveImage(const Image& image);

}  // namespace engine
