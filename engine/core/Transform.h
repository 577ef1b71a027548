#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneChanges.h"

namespace engine {

class SceneObject;

// World position, rotation and lossy scale of a transform, found together.
struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Position, rotation and scale of a scene object relative to its parent, and
// the parent/child order of the hierarchy. Euler angles are in degrees and are
// applied about Z first, then X, then Y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        LocalValuesChanged();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        LocalValuesChanged();
    }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        LocalValuesChanged();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    // Product of the scales up the hierarchy, ignoring rotation.
    glm::vec3 LossyScale() const;
    // Position(), Rotation() and LossyScale() in one walk up the hierarchy.
    WorldPose Pose() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;

    Transform* Parent() const { return parent_; }
    // Re-parents this transform. With keepWorld the world position, rotation
    // and scale stay as they were; otherwise the local values do. A null
    // parent moves the object to the root of its scene.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    // The child at an index, or null when out of range.
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Counts every change of any transform's parent, so that what depends on
    // the chain above an object can tell when to look again.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }
    // Stamps a change of this transform or of its object's state that shapes
    // its colliders (activation, layer, rigid body); what lies below it in the
    // hierarchy changes with it.
    void MarkChanged() { changedAt_ = SceneChanges::Note(); }
    // The SceneChanges count at the last change stamped here, 0 when none was.
    std::uint64_t ChangedAt() const { return changedAt_; }
    // True when the local values leave positions, rotations and scales unchanged.
    bool IsIdentity() const { return identity_; }

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    // After every write of the local values.
    void LocalValuesChanged();

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changedAt_ = 0;
    bool identity_ = true;
    static inline std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
