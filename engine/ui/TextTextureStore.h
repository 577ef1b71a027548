#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/FontRasterizer.h"
#include "engine/render/RenderIds.h"

namespace engine {

class Renderer;

// Makes and keeps the textures of canvas texts. Each text label owns one
// texture, rasterised in white (the label's colour tints the quad) at the
// size it is drawn, so without mipmaps, and re-rasterised into the same
// texture only when what it shows changes. The
// store outlives no renderer: its owner (the canvas drawer) releases every
// texture still held when it goes, and labels find out through the weak
// reference they keep to it.
class TextTextureStore {
public:
    TextTextureStore(Renderer& renderer, FontRasterizer* fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextTextureStore();
    TextTextureStore(const TextTextureStore&) = delete;
    TextTextureStore& operator=(const TextTextureStore&) = delete;

    struct Made {
        TextureId texture = kNoTexture;
        glm::ivec2 size{0};  // pixels
    };

    // Rasterises the text with the style (its colour is ignored) into
    // `texture`, or into a new texture when it is kNoTexture. An empty
    // result (empty text, unusable font, no rasteriser) releases the texture
    // and returns none.
    Made Rasterize(TextureId texture, std::string_view utf8, TextStyle style);
    // Called when a label goes or stops being drawn through this store.
    void Release(TextureId texture);

    // Textures held by labels.
    std::size_t LiveTextures() const { return held_.size(); }
    // How many times a text was rasterised.
    std::size_t Rasterizations() const { return rasterizations_; }

private:
    Renderer& renderer_;
    FontRasterizer* fonts_;
    std::size_t rasterizations_ = 0;
    std::vector<TextureId> held_;
};

}  // namespace engine
