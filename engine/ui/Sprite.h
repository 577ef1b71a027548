#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderIds.h"

namespace engine {

// A picture for a canvas image: a texture, or a part of one. The texture
// belongs to whoever made it; a sprite only names it.
struct Sprite {
    TextureId texture = kNoTexture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::vec2 size{0.0f};                  // pixels of the texture it shows; its shape is what aspect keeping keeps

    // The whole of a texture of the given size.
    static Sprite WholeTexture(TextureId texture, glm::ivec2 textureSize) {
        return {texture, {0.0f, 0.0f, 1.0f, 1.0f}, glm::vec2(textureSize)};
    }
    // A rectangle of a texture: x, y of its top-left corner, width, height, in pixels.
    static Sprite Part(TextureId texture, glm::ivec2 textureSize, glm::vec4 pixels) {
        const glm::vec2 whole(textureSize);
        return {texture,
                {pixels.x / whole.x, pixels.y / whole.y, (pixels.x + pixels.z) / whole.x,
                 (pixels.y + pixels.w) / whole.y},
                {pixels.z, pixels.w}};
    }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
