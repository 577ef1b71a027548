#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// The root of a tree of canvas elements: the scene objects below it are laid
// out in canvas units and drawn over the 3D scene, children after their
// parent and siblings in order. Canvas units follow a portrait reference
// resolution of 1080 x 1920, or 1920 x 1080 on a viewport wider than tall,
// and match the viewport's height: the scale factor (viewport pixels per
// canvas unit) is viewport height / 1920 (1080 in landscape), and the canvas
// is as many units wide as the viewport's shape gives (1080 on a 9:16
// viewport, 1920 on a 16:9 one). Canvases draw in ascending sort order, equal orders in the
// order the scenes hold them. A canvas below another canvas is only an
// element of the outer one.
class Canvas final : public Behaviour {
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
    static constexpr glm::vec2 kLandscapeReferenceResolution{1920.0f, 1080.0f};

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // The viewport the canvas is laid out in; the drawer sets it every
    // frame it draws. Until then it is the reference resolution.
    glm::ivec2 ViewportSize() const { return viewportSize_; }
    void SetViewportSize(glm::ivec2 size);

    bool Landscape() const { return viewportSize_.x > viewportSize_.y; }
    // The reference resolution of the viewport's shape.
    glm::vec2 ReferenceResolution() const { return Landscape() ? kLandscapeReferenceResolution : kReferenceResolution; }
    float ScaleFactor() const;
    // The canvas's extent in canvas units.
    glm::vec2 Size() const;
    // A viewport pixel (from the top-left) in canvas units (from the
    // lower-left), and back.
    glm::vec2 ViewportToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToViewport(glm::vec2 point) const;

private:
    int sortOrder_ = 0;
    glm::ivec2 viewportSize_{1080, 1920};
};

}  // namespace engine
