#pragma once
#include <optional>

#include "engine/ui/CanvasRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// The canvas's picture element (named apart from the pixel buffer Image). It
// shows, in this order of precedence: a replacement sprite, the sprite a
// button's or toggle's look puts in (pressed, disabled), its own sprite, or
// with no sprite a generated shape, or a plain rectangle of its colour.
class CanvasImage final : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };

    const std::optional<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = sprite; }
    // Shown instead of the sprite while set, leaving the sprite as it is.
    const std::optional<Sprite>& ReplacementSprite() const { return replacementSprite_; }
    void SetReplacementSprite(std::optional<Sprite> sprite) { replacementSprite_ = sprite; }
    // Set by buttons and toggles for their looks.
    void SetLookSprite(std::optional<Sprite> sprite) { lookSprite_ = sprite; }
    // The sprite drawn, if any.
    const std::optional<Sprite>& ShownSprite() const;

    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape) { shape_ = shape; }
    // Canvas units; at most half the shorter side is used.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    void SetRoundedRectangle(float cornerRadius) {
        shape_ = Shape::RoundedRectangle;
        cornerRadius_ = cornerRadius;
    }

    // Fits the picture inside the rectangle, centred, keeping its shape (a
    // sprite's, or a circle's as a square); otherwise it fills the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    void AppendQuads(CanvasPainter& painter, const LayoutFrame& frame, float groupAlpha) override;

private:
    void AppendRoundedRectangle(CanvasPainter& painter, const LayoutFrame& frame, const CanvasRect& area,
                                glm::vec4 colour);

    std::optional<Sprite> sprite_;
    std::optional<Sprite> replacementSprite_;
    std::optional<Sprite> lookSprite_;
    Shape shape_ = Shape::Rectangle;
    float cornerRadius_ = 24.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
