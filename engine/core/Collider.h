#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"
#include "engine/physics/Shape.h"

namespace engine {

// A collision shape on a scene object. It touches other colliders when at
// least one of the two belongs to a rigid body (on its object or an ancestor);
// a trigger volume reports contacts without being solid.
class Collider : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        MarkChanged();
    }
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        isTrigger_ = trigger;
        MarkChanged();
    }
    // Offset of the shape from the object's origin, in local units.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center) {
        center_ = center;
        MarkChanged();
    }
    std::uint32_t ProxyId() const { return proxyId_; }
    // The SceneChanges count at the last change of the collider's own settings.
    std::uint64_t ChangedAt() const { return changedAt_; }
    // The shape in world space for an object at `centre` (the world position
    // of Center()), turned by `rotation` and scaled by `scale`.
    virtual physics::Shape WorldShape(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& scale) const = 0;

protected:
    void MarkChanged() { changedAt_ = SceneChanges::Note(); }

private:
    friend class PhysicsSystem;
    std::uint64_t changedAt_ = 0;
    bool enabled_ = true;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::uint32_t proxyId_ = 0;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        MarkChanged();
    }
    physics::Shape WorldShape(const glm::vec3& centre, const glm::quat&, const glm::vec3& scale) const override {
        const glm::vec3 s = glm::abs(scale);
        return physics::Sphere{centre, radius_ * glm::max(s.x, glm::max(s.y, s.z))};
    }

private:
    float radius_;
};

// A box, rotated with its object.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size_(size) {}
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        MarkChanged();
    }
    physics::Shape WorldShape(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& scale) const override {
        return physics::Box{centre, 0.5f * size_ * glm::abs(scale), rotation};
    }

private:
    glm::vec3 size_;
};

}  // namespace engine
