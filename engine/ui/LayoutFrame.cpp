/*
 * Works out canvas layout from the top down: the root frame covers the canvas, and each child
 * frame is computed from its parent's finished frame. Rectangles stay unscaled in layout space,
 * while scales gather in the offset and scale that map them to canvas units. After an ancestor
 * changes, the frames below it must be computed again.
 */
#include "engine/ui/LayoutFrame.h"

#include <glm/common.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

LayoutFrame LayoutFrame::Root(glm::vec2 canvasSize) {
    LayoutFrame frame;
    frame.rect = {glm::vec2(0.0f), canvasSize};
    frame.landscape = canvasSize.x > canvasSize.y;
    return frame;
}

LayoutFrame LayoutFrame::Child(const LayoutFrame& parent, const RectTransform* rect, glm::vec2 localScale) {
    const glm::vec2 anchorMin = rect ? rect->AnchorMin() : glm::vec2(0.0f);
    const glm::vec2 anchorMax = rect ? rect->AnchorMax() : glm::vec2(1.0f);
    const glm::vec2 pivot = rect ? rect->Pivot() : glm::vec2(0.5f);
    glm::vec2 sizeDelta = rect ? rect->SizeDelta() : glm::vec2(0.0f);
    glm::vec2 position = rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
    // The flag handed down from the root decides this, not the parent's own shape. With the
    // anchors apart, the landscape size is still added to the stretched span.
    if (parent.landscape && rect && rect->LandscapePlacement()) {
        const RectTransform::Landscape& placement = *rect->LandscapePlacement();
        sizeDelta = placement.size;
        position = placement.position;
        localScale *= placement.scale;
    }

    const glm::vec2 low = parent.rect.min + anchorMin * parent.rect.size;
    const glm::vec2 high = parent.rect.min + anchorMax * parent.rect.size;
    const glm::vec2 size = (high - low) + sizeDelta;
    const glm::vec2 pivotAt = low + (high - low) * pivot + position;

    LayoutFrame child;
    child.rect = {pivotAt - pivot * size, size};
    // Own scale about the pivot, then the parent's map.
    child.offset = parent.offset + parent.scale * (pivotAt * (glm::vec2(1.0f) - localScale));
    // With the pivot at 50 and a local scale of 2 under an unscaled parent, the offset is -50, so
    // 50 stays at 50 and 60 maps to 70.
    child.scale = parent.scale * localScale;
    child.landscape = parent.landscape;
    return child;
}

CanvasRect LayoutFrame::ToCanvas(const CanvasRect& local, bool* flipX, bool* flipY) const {
    const glm::vec2 a = ToCanvas(local.min);
    const glm::vec2 b = ToCanvas(local.Max());
    if (flipX) *flipX = b.x < a.x;
    if (flipY) *flipY = b.y < a.y;
    // Mirroring swaps the corners: a scale of -1 takes 10..30 to -10..-30, which gives min -30 and
    // size 20.
    return {glm::min(a, b), glm::abs(b - a)};
}

}  // namespace engine
