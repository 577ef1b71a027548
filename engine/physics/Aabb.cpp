#include "engine/physics/Aabb.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace engine::physics {

Aabb BoundsOf(const Shape& shape) {
    if (const auto* sphere = std::get_if<Sphere>(&shape)) {
        const glm::vec3 reach(sphere->radius);
        return {sphere->centre - reach, sphere->centre + reach};
    }
    const Box& box = std::get<Box>(shape);
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    // Each world axis reaches as far as the box's own axes project onto it.
    const glm::vec3 reach = glm::abs(axes[0]) * box.halfExtents.x + glm::abs(axes[1]) * box.halfExtents.y +
                            glm::abs(axes[2]) * box.halfExtents.z;
    return {box.centre - reach, box.centre + reach};
}

}  // namespace engine::physics
