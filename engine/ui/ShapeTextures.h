#pragma once
#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

namespace engine {

class Renderer;

// Textures of generated shapes, each made once through the renderer on first
// use and kept for the owner's life. One white anti-aliased disc serves both
// circles (drawn whole) and rounded rectangles (drawn as nine slices: its
// quadrants for the corners, its centre lines for the edges and the middle),
// so every shape of any size shares one texture and batches together.
class ShapeTextures {
public:
    static constexpr int kDiscSize = 256;

    explicit ShapeTextures(Renderer& renderer) : renderer_(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // kNoTexture (logged by the renderer) when the texture cannot be made;
    // the shape then draws as a plain rectangle.
    TextureId Disc();

    // The disc's pixels: white, with the disc's coverage in the alpha.
    static Image MakeDisc(int size);

private:
    Renderer& renderer_;
    TextureId disc_ = kNoTexture;
    bool discTried_ = false;
};

}  // namespace engine
