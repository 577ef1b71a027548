#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/ShapeTextures.h"

namespace engine {

class Canvas;
class CanvasPainter;
class Engine;
class FontRasterizer;
class Renderer;
class Text;
class TextTextureStore;

// Fills the canvas part of a frame: every drawn canvas in sort order, and in
// each every active, enabled graphic, parents before children and siblings
// in order, as canvas quads in viewport pixels. It keeps the order; merging
// neighbours that share a texture is the renderer's part. Text and shape
// textures are made through the renderer when first needed and released
// when the drawer goes, so the renderer must outlive it.
//
// Labels on screens not shown yet (every screen is built at load, hidden)
// are rasterised ahead, one a frame, so a screen's first frame does not make
// them all at once: a canvas's hidden labels are listed when the drawer first
// draws it, and again when its scale changes.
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
    struct HiddenLabels {
        Ref<Canvas> canvas;
        float scale;
        std::vector<Ref<Text>> labels;  // to prepare, the last first
    };

    // Prepares at most one hidden label of the canvas; false when it had none left.
    bool PrepareHiddenLabel(Canvas& canvas, CanvasPainter& painter);

    ShapeTextures shapes_;
    std::shared_ptr<TextTextureStore> texts_;
    CanvasList list_;
    std::vector<Canvas*> canvases_;
    std::vector<HiddenLabels> hidden_;
};

}  // namespace engine
