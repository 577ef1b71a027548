#pragma once
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Where the corners of the frame's flat quads lie in the world: top-left,
// top-right, bottom-right, bottom-left. The batcher draws them there, and
// the damage of a frame is found from the same corners.
namespace QuadCorners {

// False (corners untouched) for a shadow without area or facing nowhere.
bool OfShadow(const BlobShadow& shadow, glm::vec3 corners[4]);

// A sprite faces the camera: its sides run along the camera's axes.
struct SpriteAxes {
    glm::vec3 right;
    glm::vec3 up;
};
SpriteAxes AxesOf(const Camera& camera);
void OfSprite(const WorldSprite& sprite, const SpriteAxes& axes, glm::vec3 corners[4]);

}  // namespace QuadCorners

}  // namespace engine
