/*
 * Works out the world-space corners of flat quads as a centre plus or minus two half-extent
 * vectors. A shadow gets those vectors from its normal by cross products, while a sprite takes
 * them from camera axes that the caller finds first and can reuse for a whole list.
 */
#include "engine/render/QuadCorners.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine::QuadCorners {

bool OfShadow(const BlobShadow& shadow, glm::vec3 corners[4]) {
    if (shadow.size.x <= 0.0f || shadow.size.y <= 0.0f || glm::dot(shadow.normal, shadow.normal) <= 0.0f) {
        return false;
    }
    const glm::vec3 n = glm::normalize(shadow.normal);
    // The reference must not be nearly parallel to n, or their cross product shrinks towards zero
    // and cannot be normalised. A normal of (0, 0, -1) keeps Y and gives across along +X; (0, 1,
    // 0) switches to X.
    const glm::vec3 reference = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 across = glm::normalize(glm::cross(n, reference)) * (shadow.size.x * 0.5f);
    const glm::vec3 along = glm::normalize(glm::cross(n, across)) * (shadow.size.y * 0.5f);
    corners[0] = shadow.centre - across - along;
    corners[1] = shadow.centre + across - along;
    corners[2] = shadow.centre + across + along;
    corners[3] = shadow.centre - across + along;
    return true;
}

SpriteAxes AxesOf(const Camera& camera) {
    // The view matrix's rows are the camera's axes in the world.
    const glm::mat4& view = camera.view;
    return {glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0])),
            glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]))};
}

void OfSprite(const WorldSprite& sprite, const SpriteAxes& axes, glm::vec3 corners[4]) {
    const glm::vec3 x = axes.right * (sprite.size.x * 0.5f);
    const glm::vec3 y = axes.up * (sprite.size.y * 0.5f);
    corners[0] = sprite.centre - x + y;
    corners[1] = sprite.centre + x + y;
    corners[2] = sprite.centre + x - y;
    corners[3] = sprite.centre - x - y;
}

}  // namespace engine::QuadCorners
