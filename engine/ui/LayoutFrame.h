#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/CanvasRect.h"

namespace engine {

class RectTransform;

// Where one canvas element lies: its rectangle in its own layout space (the
// space of its parent before the element's own scale), and the map from
// that space to canvas units, canvas = offset + scale * local. Scales of the
// element and its ancestors are folded into the map, each about the
// element's pivot, so a parent's scale carries its children with it.
struct LayoutFrame {
    CanvasRect rect;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    // Whether the canvas is wider than tall, so landscape placements hold.
    bool landscape = false;

    // The frame of the whole canvas of the given size in canvas units;
    // landscape when it is wider than tall.
    static LayoutFrame Root(glm::vec2 canvasSize);
    // The frame of a child element with the given rect transform (none:
    // it fills its parent, pivot at the centre) and transform scale.
    static LayoutFrame Child(const LayoutFrame& parent, const RectTransform* rect, glm::vec2 localScale);

    glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
    // A local rectangle in canvas units; a negative scale mirrors it, which
    // flipX / flipY report (when given).
    CanvasRect ToCanvas(const CanvasRect& local, bool* flipX = nullptr, bool* flipY = nullptr) const;
    // The element's rectangle as drawn, in canvas units.
    CanvasRect Drawn() const { return ToCanvas(rect); }
};

}  // namespace engine
