/*
 * Stores an element's placement and works out on request where it ends up. The setters only write
 * fields, and the queries go through the element's resolved frame and keep no result here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasTree.h"

namespace engine {

void RectTransform::Stretch(glm::vec4 insets) {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    const glm::vec2 lowInsets(insets.x, insets.y);
    const glm::vec2 highInsets(insets.z, insets.w);
    // With insets of 10 left and 30 right, pivot 0.5 and a parent 100 wide, the delta is -40 and
    // the position -10, so the element spans 10 to 70. The position fits only the current pivot,
    // so set the pivot first.
    sizeDelta_ = -(lowInsets + highInsets);
    // Keeps the rectangle's lower-left corner `lowInsets` in from the parent's.
    anchoredPosition_ = lowInsets * (glm::vec2(1.0f) - pivot_) - highInsets * pivot_;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

void RectTransform::SetLandscape(glm::vec2 position, std::optional<glm::vec2> size, float scale) {
    // The fallback copies the size delta as it is now; later changes to it do not reach the
    // landscape placement.
    landscape_ = Landscape{position, size.value_or(sizeDelta_), scale};
}

glm::vec2 RectTransform::RectSize() const { return canvas_tree::ResolveFrame(Owner()).rect.size; }

CanvasRect RectTransform::DrawnRect() const { return canvas_tree::ResolveFrame(Owner()).Drawn(); }

glm::vec4 RectTransform::ViewportRect() const {
    const CanvasRect drawn = DrawnRect();
    const Canvas* canvas = canvas_tree::RootCanvasOf(Owner());
    // With no canvas, one unit counts as one pixel and y is flipped against the reference height.
    if (!canvas) return {drawn.min.x, Canvas::kReferenceResolution.y - drawn.Max().y, drawn.size.x, drawn.size.y};
    const glm::vec2 topLeft = canvas->CanvasToViewport({drawn.min.x, drawn.Max().y});
    const float scale = canvas->ScaleFactor();
    return {topLeft.x, topLeft.y, drawn.size.x * scale, drawn.size.y * scale};
}

}  // namespace engine
