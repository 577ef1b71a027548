/*
 * Fits the drawing area into a surface and converts positions and rectangles against it. Letterbox
 * does the fitting, ForSurface picks the shape for it, and the other two methods work on the
 * resulting rectangle.
 */
#include "engine/render/Viewport.h"

#include <cstdint>

namespace engine {

Viewport Viewport::Letterbox(glm::ivec2 drawableSize, int aspectWidth, int aspectHeight) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0 || aspectWidth <= 0 || aspectHeight <= 0) {
        return {};
    }
    // Compare the shapes in integers so a surface of exactly the right shape
    // gets no bars at all.
    const std::int64_t wide = std::int64_t{drawableSize.x} * aspectHeight;
    // Both products are the sides scaled to a common measure. For 1080 x 2400 at 9:16, wide is
    // 17280 and tall is 21600, so the width stays 1080, the height becomes 17280 / 9 = 1920 and y
    // is 240. Adding half the divisor rounds to the nearest pixel.
    const std::int64_t tall = std::int64_t{drawableSize.y} * aspectWidth;
    Viewport v;
    if (wide > tall) {
        v.height = drawableSize.y;
        v.width = static_cast<int>((tall + aspectHeight / 2) / aspectHeight);
    } else {
        v.width = drawableSize.x;
        v.height = static_cast<int>((wide + aspectWidth / 2) / aspectWidth);
    }
    v.x = (drawableSize.x - v.width) / 2;
    v.y = (drawableSize.y - v.height) / 2;
    return v;
}

Viewport Viewport::ForSurface(glm::ivec2 drawableSize) {
    return drawableSize.x > drawableSize.y ? Letterbox(drawableSize, 16, 9) : Letterbox(drawableSize);
}

glm::vec2 Viewport::FromWindow(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::ivec2 drawableSize) const {
    glm::vec2 scale(1.0f);
    if (windowSize.x > 0 && windowSize.y > 0) {
        scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    }
    // The offset is in drawable pixels, so scaling comes first. A pointer over the left or top bar
    // gives a negative coordinate.
    return windowPosition * scale - glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

std::string Viewport::ReadRectProblem(int rectX, int rectBottom, int rectWidth, int rectHeight) const {
    if (Empty()) {
        return "nothing has been drawn yet";
    }
    if (rectWidth <= 0 || rectHeight <= 0 || rectX < 0 || rectBottom < 0 || rectX + rectWidth > width ||
        rectBottom + rectHeight > height) {
        return "the rectangle at (" + std::to_string(rectX) + ", " + std::to_string(rectBottom) + ") of " +
               std::to_string(rectWidth) + " x " + std::to_string(rectHeight) + " pixels is not inside the " +
               std::to_string(width) + " x " + std::to_string(height) + " viewport";
    }
    return {};
}

}  // namespace engine
