#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderIds.h"

namespace engine {

// A flat picture in the world that faces the camera, drawn blended after the
// board (floating score texts). The picture is a texture the drawing layer
// makes from `Text()` when it is set, else `Texture()`.
class SpriteRenderer final : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    // World units at local scale 1.
    glm::vec2 Size() const { return size_; }
    void SetSize(const glm::vec2& size) { size_ = size; }
    TextureId Texture() const { return texture_; }
    void SetTexture(TextureId texture) { texture_ = texture; }
    // A sprite made from a line of text in the game's font.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
    TextureId texture_ = kNoTexture;
    std::string text_;
    bool enabled_ = true;
};

}  // namespace engine
