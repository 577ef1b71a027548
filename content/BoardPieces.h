#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

// Small builders shared by the templates and the scenes.
namespace BoardPieces {

// Z of the ground's surface, a little behind the plane the pieces move in.
inline constexpr float kGroundZ = 5.93f;
// Collider radius of the head, the body nodes, fruit and bombs: pieces in
// neighbouring cells of the 0.3 grid (0.3 apart) never touch, a piece moving
// into another's cell always does.
inline constexpr float kPieceRadius = 0.1f;

// Adds a child named "Visual" drawing a look, at a local offset; the child is
// the object's first child when added first.
engine::SceneObject& AddVisual(engine::SceneObject& parent, const std::string& look, glm::vec3 offset = glm::vec3(0.0f),
                               glm::vec2 shadow = glm::vec2(0.0f));

}  // namespace BoardPieces
