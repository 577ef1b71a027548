#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

// The place and size of a canvas element relative to its parent's
// rectangle. Anchors are fractions of the parent's rectangle (0,0 its
// lower-left corner, 1,1 its upper-right); with both anchors at one point
// the element keeps a fixed size, with them apart it stretches with the
// parent. The pivot (a fraction of the element's own rectangle) is the
// point the anchored position places, and the point it scales about:
//
//   size      = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot at  = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
//
// Canvas units have +Y up. The element's transform contributes only its
// scale (X and Y); its position and rotation do not move it on the canvas.
// A new rect transform is 100 x 100 units at the centre of its parent.
//
// An element may lie elsewhere on a landscape canvas: its landscape
// placement then stands in for the anchored position and size, and scales
// it (about its pivot, with the same anchors and pivot). Tweens move the
// portrait placement, so a tweened element keeps one placement for both.
class RectTransform final : public Component {
public:
    struct Landscape {
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
        float scale = 1.0f;
    };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 delta) { sizeDelta_ = delta; }

    // Fills the parent, inset by `insets` (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0.0f));
    // Anchors all at `anchor` and the pivot there too, with a fixed size,
    // placed `position` away from the anchor.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    // Where the element lies on a landscape canvas; without a size it keeps
    // its portrait size.
    void SetLandscape(glm::vec2 position, std::optional<glm::vec2> size = std::nullopt, float scale = 1.0f);
    const std::optional<Landscape>& LandscapePlacement() const { return landscape_; }

    // The element's size before any scale, in canvas units.
    glm::vec2 RectSize() const;
    // The element's rectangle as drawn (scales applied), in canvas units of
    // its canvas.
    CanvasRect DrawnRect() const;
    // The same rectangle in viewport pixels of the canvas's last viewport:
    // x, y of the top-left corner (counted from the viewport's top-left),
    // width, height.
    glm::vec4 ViewportRect() const;

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    std::optional<Landscape> landscape_;
};

}  // namespace engine
