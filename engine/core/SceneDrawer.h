#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/RenderFrame.h"

namespace engine {

class Engine;
class FontRasterizer;
class Renderer;

// Fills the 3D part of a frame from the loaded scenes: every active, enabled
// ModelRenderer at its object's world transform (with its blob shadow) and
// every active SpriteRenderer as a world sprite. Sprites made from text are
// rasterised once per distinct text and kept as textures.
class SceneDrawer {
public:
    SceneDrawer(Renderer& renderer, FontRasterizer* fonts) : renderer_(renderer), fonts_(fonts) {}
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Appends the scenes' meshes, shadows and sprites to `frame`.
    void Collect(const Engine& engine, RenderFrame& frame);
    std::size_t TextTextureCount() const { return textTextures_.size(); }

private:
    TextureId TextTexture(const std::string& text, glm::vec2& aspect);

    Renderer& renderer_;
    FontRasterizer* fonts_;
    struct CachedText {
        TextureId id;
        glm::vec2 aspect;
    };
    std::unordered_map<std::string, CachedText> textTextures_;
};

}  // namespace engine
