/*
 * Converts between viewport pixels and canvas units, deriving scale and height afresh from the
 * stored viewport size, so results go stale once that size changes.
 */
#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::SetViewportSize(glm::ivec2 size) {
    // An empty viewport (a minimised window) keeps the last usable layout.
    if (size.x > 0 && size.y > 0) viewportSize_ = size;
}

float Canvas::ScaleFactor() const { return static_cast<float>(viewportSize_.y) / ReferenceResolution().y; }

// The divisor stays above zero because SetViewportSize rejects empty sizes.
glm::vec2 Canvas::Size() const { return glm::vec2(viewportSize_) / ScaleFactor(); }

glm::vec2 Canvas::ViewportToCanvas(glm::vec2 pixel) const {
    const float scale = ScaleFactor();
    // On a 540 x 960 viewport the scale is 0.5, so pixel (270, 240) gives (540, 1920 - 480 =
    // 1440).
    return {pixel.x / scale, Size().y - pixel.y / scale};
}

glm::vec2 Canvas::CanvasToViewport(glm::vec2 point) const {
    const float scale = ScaleFactor();
    return {point.x * scale, (Size().y - point.y) * scale};
}

}  // namespace engine
