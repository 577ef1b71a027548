#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Marks an object as a moving body for contacts. It is moved by tweens and by
// game code, never by forces: its position is its object's world position.
class RigidBody final : public Component {
public:
    glm::vec3 Position() const { return Owner().GetTransform().Position(); }
    void SetPosition(const glm::vec3& position) { Owner().GetTransform().SetPosition(position); }
    glm::quat Rotation() const { return Owner().GetTransform().Rotation(); }
    void SetRotation(const glm::quat& rotation) { Owner().GetTransform().SetRotation(rotation); }
};

}  // namespace engine
