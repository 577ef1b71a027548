#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasRect.h"
#include "engine/ui/LayoutFrame.h"

namespace engine {

class Canvas;
class ShapeTextures;
class TextTextureStore;

// What a graphic draws with while one canvas is drawn: it turns rectangles in
// an element's layout space into canvas quads in viewport pixels, appended to
// the frame in call order.
class CanvasPainter {
public:
    CanvasPainter(RenderFrame& frame, const Canvas& canvas, ShapeTextures& shapes,
                  const std::shared_ptr<TextTextureStore>& texts);
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Viewport pixels per canvas unit.
    float ScaleFactor() const { return scale_; }
    ShapeTextures& Shapes() { return shapes_; }
    const std::shared_ptr<TextTextureStore>& Texts() const { return texts_; }

    // A quad over `local` (in the frame's layout space) showing `uv` of the
    // texture (kNoTexture: plain colour). A mirrored frame mirrors the uv.
    // Nothing is added for a quad with no area or no alpha. Snapping moves
    // the quad's corner to a whole pixel, so a texture drawn at its own size
    // (text) stays sharp.
    void AddQuad(const LayoutFrame& frame, const CanvasRect& local, TextureId texture, glm::vec4 uv,
                 glm::vec4 colour, bool snapToPixels = false);

private:
    RenderFrame& frame_;
    ShapeTextures& shapes_;
    const std::shared_ptr<TextTextureStore>& texts_;
    float scale_;
    float canvasHeight_;
};

}  // namespace engine
