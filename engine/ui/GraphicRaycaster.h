#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;

// Finds what a tap on its canvas (the canvas on the same object) reaches:
// the graphic drawn last (topmost) among the active, enabled graphics that
// are raycast targets, whose rectangle as drawn holds the point, and whose
// canvas groups all block raycasts. Alpha does not matter: an invisible
// graphic still catches taps. Disabled, it reaches nothing.
class GraphicRaycaster final : public Behaviour {
public:
    // A viewport pixel (from the top-left corner); null when nothing is hit.
    Graphic* Raycast(glm::vec2 viewportPixel) const;
};

}  // namespace engine
