#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/ui/ShapeTextures.h"

namespace engine {

class Canvas;
class Engine;
class FontRasterizer;
class Renderer;
class TextTextureStore;

// Fills the canvas part of a frame: every drawn canvas in sort order, and in
// each every active, enabled graphic, parents before children and siblings
// in order, as canvas quads in viewport pixels. It keeps the order; merging
// neighbours that share a texture is the renderer's part. Text and shape
// textures are made through the renderer when first needed and released
// when the drawer goes, so the renderer must outlive it.
class CanvasDrawer {
public:
    // Without a rasteriser, texts draw nothing.
    CanvasDrawer(Renderer& renderer, FontRasterizer* fonts);
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // Called in the frame's drawing step, after the 3D scene: lays every
    // canvas out in the frame's viewport (frame.camera.viewport; an empty one
    // keeps each canvas's last size) and appends its quads to frame.canvas.
    void Collect(const Engine& engine, RenderFrame& frame);

    // Text textures held by labels, and how many texts were rasterised.
    std::size_t TextTextureCount() const;
    std::size_t TextRasterizations() const;

private:
    ShapeTextures shapes_;
    std::shared_ptr<TextTextureStore> texts_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
