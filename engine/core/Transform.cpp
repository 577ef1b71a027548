/*
 * Turns a transform's local position, rotation and scale into world values by walking up the
 * parent chain, and turns world values given to the setters back into local ones. Only local
 * values are stored, so moving a parent moves what lies below it with no update pass. Writes of
 * local values end in LocalValuesChanged, which refreshes the identity flag that the shortcuts
 * here rely on. Re-parenting edits the parent pointer and the parent's child list together, and
 * the two must always agree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

glm::quat Transform::QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    // The rotation is Y * X * Z; m(r, c) is row r, column c.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int r, int c) { return m[c][r]; };
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX), y = 0.0f, z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so
        // all of it is given to Y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    // Brings angles into 0 to 360 and snaps near-zero ones to 0: -30 becomes 330, and 359.9995
    // becomes 0.
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
        if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
        if (std::abs(degrees[i] - 360.0f) < 1e-3f || std::abs(degrees[i]) < 1e-4f) degrees[i] = 0.0f;
    }
    return degrees;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// World values compose position, rotation and scale up the hierarchy
// without matrices (a parent's scale is taken along its own axes, which is
// exact for the uniform scales the game uses).
void Transform::LocalValuesChanged() {
    // The comparison is exact, so a nearly neutral transform just misses the shortcuts and takes
    // the full calculation.
    identity_ = localPosition_ == glm::vec3(0.0f) && localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                localScale_ == glm::vec3(1.0f);
    MarkChanged();
}

glm::vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    // Children of a root left at the origin (the snake's nodes) are common.
    if (!parent_->parent_ && parent_->IsIdentity()) return localPosition_;
    // With parent position (1,0,0), scale 2 and no rotation, local (3,0,0) gives world (7,0,0).
    if (!parent_->parent_)
        return parent_->localPosition_ + parent_->localRotation_ * (parent_->localScale_ * localPosition_);
    return parent_->Position() + parent_->Rotation() * (parent_->LossyScale() * localPosition_);
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_ || (!parent_->parent_ && parent_->IsIdentity())) {
        localPosition_ = world;
    } else {
        const glm::vec3 scale = parent_->LossyScale();
        const glm::vec3 local = glm::inverse(parent_->Rotation()) * (world - parent_->Position());
        // Undoes Position() in reverse order: offset, rotation, then scale. On an axis where the
        // parent's scale is 0 no local value can reach the target, so 0 is stored instead of
        // dividing.
        for (int i = 0; i < 3; ++i) localPosition_[i] = scale[i] != 0.0f ? local[i] / scale[i] : 0.0f;
    }
    LocalValuesChanged();
}

glm::quat Transform::Rotation() const {
    // Products of unit rotations stay unit to float precision; setters normalise.
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : glm::normalize(world);
    LocalValuesChanged();
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

WorldPose Transform::Pose() const {
    // The shortcut needs a parent that is itself a root, because an identity parent may still be
    // moved by its own ancestors.
    if (!parent_ || (!parent_->parent_ && parent_->IsIdentity())) return {localPosition_, localRotation_, localScale_};
    const WorldPose parent = parent_->Pose();
    return {parent.position + parent.rotation * (parent.scale * localPosition_), parent.rotation * localRotation_,
            parent.scale * localScale_};
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Rotating keeps the order of the others: moving B last turns A B C D into A C D B.
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex()),
                siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex()) + 1, siblings.end());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto at = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    std::rotate(siblings.begin(), at, at + 1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse self-parenting.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // The local values are left alone here, so the world pose may jump unless the caller restores
    // it, as SetParent does with keepWorld.
    ++hierarchyVersion_;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A transform cannot become a child of itself or of its own descendant.
    if (parent && parent->IsChildOf(*this)) return;
    ++hierarchyVersion_;
    // Without keepWorld no setter runs below, so this is the stamp that records the move.
    MarkChanged();
    // World values must be read before detaching, while the old chain is still in place.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives local 0.5; under a zero parent scale the
        // world value is kept as the local one.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        LocalValuesChanged();
    }
    // Told last, so the owner sees the new parent and the final local values.
    owner_.OnParentChanged();
}

}  // namespace engine
