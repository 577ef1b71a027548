#pragma once
#include "engine/physics/Shape.h"

#include <glm/vec3.hpp>

namespace engine::physics {

// An axis-aligned bounding box in world space, used by the broadphase and the
// overlap query to rule out far-apart shapes before the exact test.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // Inclusive: boxes that share only a face still intersect, so the bounds
    // never rule out a pair the exact test would accept.
    bool Intersects(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

// The smallest axis-aligned box around the shape (a box's rotation must be a
// unit quaternion).
Aabb BoundsOf(const Shape& shape);

}  // namespace engine::physics
