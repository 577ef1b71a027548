#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class CanvasPainter;
struct LayoutFrame;

// A canvas element that draws: a colour, and whether taps stop at it. The
// colour drawn is Color() times the look tint (which buttons and toggles set
// for their pressed and disabled looks), with the alpha multiplied by the
// canvas groups above. Taps test the element's whole rectangle.
class Graphic : public Behaviour {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    glm::vec4 LookTint() const { return lookTint_; }
    void SetLookTint(const glm::vec4& tint) { lookTint_ = tint; }

    // Called by the canvas drawer for every active, enabled graphic in draw
    // order: appends this graphic's quads.
    virtual void AppendQuads(CanvasPainter& painter, const LayoutFrame& frame, float groupAlpha) = 0;

protected:
    glm::vec4 DrawColor(float groupAlpha) const {
        glm::vec4 c = color_ * lookTint_;
        c.a *= groupAlpha;
        return c;
    }

private:
    glm::vec4 color_{1.0f};
    glm::vec4 lookTint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
