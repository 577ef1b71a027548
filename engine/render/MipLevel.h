#pragma once
#include "engine/render/Image.h"

namespace engine {

// The next smaller level of a mipmapped texture: each side halved (rounded
// down, at least one pixel), and each pixel the linear blend of the level
// above at its centre, edges clamped, as a linear-filtered blit makes it.
// An even side is so a plain average of pixel pairs. Computed on the
// processor: software GL would build the levels with a draw whose shaders
// it compiles on first use, which costs far more than the arithmetic.
Image NextMipLevel(const Image& level);

}  // namespace engine
