#pragma once
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units: +X right, +Y up, so `min` is
// the lower-left corner.
struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Centre() const { return min + size * 0.5f; }
    // Edges count as inside, so neighbouring rectangles leave no gap.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

}  // namespace engine
