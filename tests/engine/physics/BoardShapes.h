#pragma once
#include "engine/physics/Shape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

// Shapes placed the way the game places them: on the 0.3 grid of the board
// plane at Z = 5.78, where a piece fills one cell.
namespace board {

inline constexpr float kStep = 0.3f;
inline constexpr float kPlaneZ = 5.78f;

inline glm::vec3 Cell(float column, float row) { return {kStep * column, kStep * row, kPlaneZ}; }

inline glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

inline engine::physics::Sphere Ball(const glm::vec3& centre, float radius = kStep / 2) { return {centre, radius}; }

inline engine::physics::Box Piece(const glm::vec3& centre, const glm::quat& rotation = {1.0f, 0.0f, 0.0f, 0.0f},
                                  const glm::vec3& halfExtents = glm::vec3(kStep / 2)) {
    return {centre, halfExtents, rotation};
}

}  // namespace board
