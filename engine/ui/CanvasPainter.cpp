/*
 * Maps each rectangle from an element's layout space to canvas units and then to viewport pixels,
 * and appends it to the frame as a quad. Scale and canvas height are read once, at construction,
 * so a painter fits one canvas at the size it had then.
 */
#include "engine/ui/CanvasPainter.h"

#include <cmath>
#include <utility>

#include "engine/ui/Canvas.h"

namespace engine {

CanvasPainter::CanvasPainter(RenderFrame& frame, const Canvas& canvas, ShapeTextures& shapes,
                             const std::shared_ptr<TextTextureStore>& texts)
    : frame_(frame), shapes_(shapes), texts_(texts), scale_(canvas.ScaleFactor()), canvasHeight_(canvas.Size().y) {}

void CanvasPainter::AddQuad(const LayoutFrame& frame, const CanvasRect& local, TextureId texture, glm::vec4 uv,
                            glm::vec4 colour, bool snapToPixels) {
    bool flipX = false;
    bool flipY = false;
    const CanvasRect drawn = frame.ToCanvas(local, &flipX, &flipY);
    if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f || colour.a <= 0.0f) return;
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    // On a canvas 1000 units high at scale 2, a rectangle from y 100 to y 300 lands at pixel y
    // (1000 - 300) * 2 = 1400, 400 pixels high.
    CanvasQuad quad;
    quad.texture = texture;
    // Canvas units run up from the bottom; viewport pixels down from the top.
    quad.rect = {drawn.min.x * scale_, (canvasHeight_ - drawn.Max().y) * scale_, drawn.size.x * scale_,
                 drawn.size.y * scale_};
    if (snapToPixels) {
        quad.rect.x = std::round(quad.rect.x);
        quad.rect.y = std::round(quad.rect.y);
    }
    quad.uv = uv;
    quad.colour = colour;
    frame_.canvas.push_back(quad);
}

}  // namespace engine
