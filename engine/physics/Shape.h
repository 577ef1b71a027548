#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <variant>

namespace engine::physics {

// A sphere in world space.
struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A box in world space: centre, half its size along each of its own axes, and
// the rotation that turns those axes into world axes (w first: identity is
// {1, 0, 0, 0}). The overlap tests expect a unit quaternion.
struct Box {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

using Shape = std::variant<Sphere, Box>;

// Empty when the shape can take part in overlap tests; otherwise says what is
// wrong with it (a non-finite number, a negative size, a zero rotation).
std::string_view FindShapeProblem(const Shape& shape);

// The same shape with its rotation scaled to unit length. The shape must have
// no problem.
Shape Normalised(const Shape& shape);

}  // namespace engine::physics
