/*
 * Turns a pointer stroke into at most one arrow key. A press records pointer and start point, and
 * later moves or the release of that pointer are measured from there.
 */
#include "app/session/SwipeSteering.h"

#include <cmath>

std::optional<engine::Key> SwipeSteering::See(const engine::PlatformEvent& event, float viewportWidth, bool playing) {
    using engine::PlatformEventType;
    if (event.type == PlatformEventType::PointerDown) {
        pointer_ = event.pointerId;
        start_ = event.position;
        turned_ = false;
        return std::nullopt;
    }
    if ((event.type != PlatformEventType::PointerMove && event.type != PlatformEventType::PointerUp) ||
        event.pointerId != pointer_)
        return std::nullopt;
    // Cleared before the distance test, so the release itself can still complete a turn.
    if (event.type == PlatformEventType::PointerUp) pointer_ = -1;
    const glm::vec2 moved = event.position - start_;
    if (turned_ || !playing || std::max(std::abs(moved.x), std::abs(moved.y)) < 0.1f * viewportWidth)
        return std::nullopt;
    turned_ = true;
    // With a width of 400 the threshold is 40: a move of (30, -45) gives Up.
    if (std::abs(moved.x) > std::abs(moved.y)) return moved.x > 0 ? engine::Key::Right : engine::Key::Left;
    return moved.y > 0 ? engine::Key::Down : engine::Key::Up;
}
