/*
 * Computes the disc's pixels in memory and registers them on the first request. The destructor
 * releases the texture through the same renderer, which must therefore outlive this object.
 */
#include "engine/ui/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/Renderer.h"

namespace engine {

ShapeTextures::~ShapeTextures() {
    if (disc_ != kNoTexture) renderer_.ReleaseTexture(disc_);
}

TextureId ShapeTextures::Disc() {
    // The flag, not the id, records the attempt, so a failed registration is not repeated.
    if (!discTried_) {
        discTried_ = true;
        disc_ = renderer_.RegisterTexture(MakeDisc(kDiscSize));
    }
    return disc_;
}

Image ShapeTextures::MakeDisc(int size) {
    Image image(size, size, PixelFormat::Rgba8);
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from the pixel's centre. One exactly on the edge gets coverage 0.5,
            // stored as alpha 128.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // Coverage falls from 1 to 0 over the pixel that the edge crosses.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
        }
    }
    return image;
}

}  // namespace engine
