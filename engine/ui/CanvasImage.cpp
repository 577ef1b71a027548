/*
 * Draws an image element as canvas quads. A sprite gives one quad; without one, the shape decides:
 * a plain quad for a rectangle, one quad of the shared disc texture for a circle, up to nine
 * pieces of that disc for a rounded rectangle. The quads go through the painter in the element's
 * own layout space, with one colour that already includes the group alpha.
 */
#include "engine/ui/CanvasImage.h"

#include <algorithm>

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/ShapeTextures.h"

namespace engine {

namespace {

// The largest rectangle of the given shape centred in `area`.
CanvasRect Fit(const CanvasRect& area, glm::vec2 shape) {
    // A side of zero or less has no shape to keep, and dividing by it would break the scale, so
    // the area comes back unchanged.
    if (shape.x <= 0.0f || shape.y <= 0.0f || area.size.x <= 0.0f || area.size.y <= 0.0f) return area;
    // The tighter side decides: a 50x50 shape in a 200x100 area gets min(4, 2) = 2, so it is drawn
    // 100x100 with 50 units free on the left and right.
    const float scale = std::min(area.size.x / shape.x, area.size.y / shape.y);
    const glm::vec2 size = shape * scale;
    return {area.Centre() - size * 0.5f, size};
}

}  // namespace

const std::optional<Sprite>& CanvasImage::ShownSprite() const {
    if (replacementSprite_) return replacementSprite_;
    if (lookSprite_) return lookSprite_;
    return sprite_;
}

void CanvasImage::AppendQuads(CanvasPainter& painter, const LayoutFrame& frame, float groupAlpha) {
    const glm::vec4 colour = DrawColor(groupAlpha);
    const CanvasRect& area = frame.rect;
    if (const std::optional<Sprite>& sprite = ShownSprite()) {
        painter.AddQuad(frame, preserveAspect_ ? Fit(area, sprite->size) : area, sprite->texture, sprite->uv,
                        colour);
        return;
    }
    const glm::vec4 whole(0.0f, 0.0f, 1.0f, 1.0f);
    switch (shape_) {
        case Shape::Rectangle:
            painter.AddQuad(frame, area, kNoTexture, whole, colour);
            break;
        case Shape::Circle:
            painter.AddQuad(frame, preserveAspect_ ? Fit(area, glm::vec2(1.0f)) : area, painter.Shapes().Disc(),
                            whole, colour);
            break;
        case Shape::RoundedRectangle:
            AppendRoundedRectangle(painter, frame, area, colour);
            break;
    }
}

void CanvasImage::AppendRoundedRectangle(CanvasPainter& painter, const LayoutFrame& frame, const CanvasRect& area,
                                         glm::vec4 colour) {
    const TextureId disc = painter.Shapes().Disc();
    const float radius = std::clamp(cornerRadius_, 0.0f, std::min(area.size.x, area.size.y) * 0.5f);
    // Without a disc texture or a radius the corners are square, and one plain quad does.
    if (disc == kNoTexture || radius <= 0.0f) {
        painter.AddQuad(frame, area, kNoTexture, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), colour);
        return;
    }
    // Columns left to right and rows top to bottom, with the part of the
    // disc each shows: quadrants at the corners, the centre line between.
    const float xs[4] = {area.min.x, area.min.x + radius, area.Max().x - radius, area.Max().x};
    const float ys[4] = {area.Max().y, area.Max().y - radius, area.min.y + radius, area.min.y};
    // The two equal middle values give the centre slices a uv range of no width, which stretches
    // the disc's centre line over them. A 100x60 area with radius 24 has columns 24, 52, 24 and
    // rows 24, 12, 24; with radius 30 the middle row has no height and AddQuad drops it.
    const float uvs[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CanvasRect slice{{xs[column], ys[row + 1]}, {xs[column + 1] - xs[column], ys[row] - ys[row + 1]}};
            painter.AddQuad(frame, slice, disc, {uvs[column], uvs[row], uvs[column + 1], uvs[row + 1]}, colour);
        }
    }
}

}  // namespace engine
