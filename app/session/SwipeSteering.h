#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvents.h"

// A swipe on the board steers, as a phone player expects: a finger or the
// mouse that moves at least a tenth of the viewport's width from where it
// went down turns the snake the way it moved most, once per stroke, while a
// game is played. A stroke's start and end also go on as taps (they land on
// the board, where there is no button).
class SwipeSteering {
public:
    // The arrow key of the turn the event completes, if any. `viewportWidth`
    // is in window coordinates.
    std::optional<engine::Key> See(const engine::PlatformEvent& event, float viewportWidth, bool playing);

private:
    int pointer_ = -1;
    glm::vec2 start_{0.0f};
    bool turned_ = false;
};
