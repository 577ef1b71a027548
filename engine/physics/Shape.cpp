/*
 * Checks that the numbers of a sphere or box are fit for overlap tests, and scales box rotations
 * to unit length, which needs that check first because it divides by the rotation's length.
 */
#include "engine/physics/Shape.h"

#include <cmath>

namespace engine::physics {
namespace {

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string_view SphereProblem(const Sphere& sphere) {
    if (!IsFinite(sphere.centre)) return "its sphere centre is not a finite point";
    if (!std::isfinite(sphere.radius)) return "its sphere radius is not finite";
    if (sphere.radius < 0.0f) return "its sphere radius is negative";
    return {};
}

std::string_view BoxProblem(const Box& box) {
    if (!IsFinite(box.centre)) return "its box centre is not a finite point";
    if (!IsFinite(box.halfExtents)) return "its box half extents are not finite";
    if (box.halfExtents.x < 0.0f || box.halfExtents.y < 0.0f || box.halfExtents.z < 0.0f) {
        return "its box has a negative half extent";
    }
    const glm::quat& q = box.rotation;
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
        return "its box rotation is not finite";
    }
    // The rotation need not have unit length yet: {2, 0, 0, 0} gives 4 and passes, and Normalised
    // turns it into {1, 0, 0, 0}. Refused are lengths up to about 1e-6, and finite components so
    // large that their squares overflow to infinity, such as 1e20.
    const float lengthSquared = glm::dot(q, q);
    if (!(lengthSquared > 1e-12f) || !std::isfinite(lengthSquared)) {
        return "its box rotation has no usable length";
    }
    return {};
}

}  // namespace

std::string_view FindShapeProblem(const Shape& shape) {
    if (const auto* sphere = std::get_if<Sphere>(&shape)) return SphereProblem(*sphere);
    return BoxProblem(std::get<Box>(shape));
}

Shape Normalised(const Shape& shape) {
    if (const auto* box = std::get_if<Box>(&shape)) {
        Box unit = *box;
        unit.rotation = glm::normalize(box->rotation);
        return unit;
    }
    return shape;
}

}  // namespace engine::physics
