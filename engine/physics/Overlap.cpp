#include "engine/physics/Overlap.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Edge pairs closer to parallel than this (sine of their angle) give no
// separating axis of their own: the face axes already cover that case, and
// normalising a near-zero cross product would only magnify rounding.
constexpr float kParallelSine = 1e-3f;

}  // namespace

bool Overlaps(const Sphere& a, const Sphere& b) {
    const float reach = a.radius + b.radius;
    const glm::vec3 offset = b.centre - a.centre;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= reach * reach) return false;
    return reach - std::sqrt(distanceSquared) > kContactTolerance;
}

bool Overlaps(const Sphere& sphere, const Box& box) {
    // Work in the box's own frame, where it is axis-aligned.
    const glm::vec3 local = glm::conjugate(box.rotation) * (sphere.centre - box.centre);
    const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec3 outside = local - nearest;
    const float distanceSquared = glm::dot(outside, outside);
    if (distanceSquared > 0.0f) {
        if (distanceSquared >= sphere.radius * sphere.radius) return false;
        return sphere.radius - std::sqrt(distanceSquared) > kContactTolerance;
    }
    // The centre is inside: the depth is the radius plus the way to the
    // nearest face.
    const glm::vec3 toFaces = box.halfExtents - glm::abs(local);
    return sphere.radius + std::min({toFaces.x, toFaces.y, toFaces.z}) > kContactTolerance;
}

bool Overlaps(const Box& a, const Box& b) {
    // Separating axis test on the 15 candidate axes: the three face normals of
    // each box and the cross products of their edge directions. The boxes
    // overlap only if along every axis their projections reach into each
    // other by more than the tolerance.
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const glm::vec3 worldOffset = b.centre - a.centre;
    const glm::vec3 t(glm::dot(worldOffset, axesA[0]), glm::dot(worldOffset, axesA[1]),
                      glm::dot(worldOffset, axesA[2]));
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;

    float r[3][3];     // r[i][j]: cosine between a's axis i and b's axis j
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
    }

    for (int i = 0; i < 3; ++i) {
        const float reach = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) - reach > -kContactTolerance) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float reach = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) - reach > -kContactTolerance) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            // |a_i x b_j| = sine of the angle between the two edges.
            const float axisLength = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (axisLength < kParallelSine) continue;
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float reach = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] +
                                hb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) - reach > -kContactTolerance * axisLength) return false;
        }
    }
    return true;
}

bool Overlaps(const Shape& a, const Shape& b) {
    return std::visit([](const auto& first, const auto& second) { return Overlaps(first, second); }, a, b);
}

}  // namespace engine::physics
