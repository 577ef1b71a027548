/*
 * Keeps a physics world in step with the scene's colliders and turns the contacts it finds into
 * behaviour hooks. Adding a collider gives it an id, which links its entry here with its proxy in
 * the world. Before a step or an overlap query, SyncProxies compares each changed collider with
 * the description last handed over and sends the smallest update that will do. Step then advances
 * the world and tells both sides of each new contact, while rechecking that hooks have not removed
 * or switched off either one.
 */
#include "engine/core/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"

namespace engine {

namespace {

bool SameShape(const physics::Shape& a, const physics::Shape& b) {
    // Once the kinds match, a shape that is not a sphere must be a box, so the std::get calls
    // below cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* sa = std::get_if<physics::Sphere>(&a)) {
        const auto& sb = std::get<physics::Sphere>(b);
        // Exact float comparison: the smallest difference counts as a change and is sent to the
        // world.
        return sa->centre == sb.centre && sa->radius == sb.radius;
    }
    const auto& ba = std::get<physics::Box>(a);
    const auto& bb = std::get<physics::Box>(b);
    return ba.centre == bb.centre && ba.halfExtents == bb.halfExtents && ba.rotation == bb.rotation;
}

// Whether anything that shapes the collider's proxy (its settings, its
// object's and its ancestors' transforms and state) changed after `count`.
bool ChangedSince(const Collider& collider, std::uint64_t count) {
    if (collider.ChangedAt() > count) return true;
    for (const Transform* t = &collider.Owner().GetTransform(); t; t = t->Parent())
        if (t->ChangedAt() > count) return true;
    return false;
}

bool SameProxy(const physics::ProxyDesc& a, const physics::ProxyDesc& b) {
    return a.layer == b.layer && a.isTrigger == b.isTrigger && a.onRigidBody == b.onRigidBody && a.enabled == b.enabled &&
           SameShape(a.shape, b.shape);
}

// Two descriptions of one sphere that differ at most in its centre.
bool OnlyCentreMoved(const physics::ProxyDesc& a, const physics::ProxyDesc& b) {
    // get_if gives null for a box, so a box that moved fails here and takes the full SetProxy
    // path.
    const auto* sa = std::get_if<physics::Sphere>(&a.shape);
    const auto* sb = std::get_if<physics::Sphere>(&b.shape);
    return sa && sb && sa->radius == sb->radius && a.layer == b.layer && a.isTrigger == b.isTrigger &&
           a.onRigidBody == b.onRigidBody && a.enabled == b.enabled;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    colliders_.reserve(512);
    overlapIds_.reserve(64);
}

void PhysicsSystem::OnComponentAdded(Component& component) {
    auto* collider = dynamic_cast<Collider*>(&component);
    if (!collider) return;
    // An id is the slot in colliders_ plus one, which leaves 0 to mean "no proxy". With three
    // slots in use and no free id, the new collider goes to slot 3 and gets id 4.
    std::uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        colliders_[id - 1] = collider->RefAs<Collider>();
    } else {
        colliders_.push_back(collider->RefAs<Collider>());
        id = static_cast<std::uint32_t>(colliders_.size());
    }
    collider->proxyId_ = id;
    // Moves the change count on, so the next SyncProxies does not return early and miss this
    // collider.
    SceneChanges::Note();
    if (sent_.size() < colliders_.size()) {
        sent_.resize(colliders_.size());
        sentValid_.resize(colliders_.size(), false);
    }
    // A reused slot still holds the description of its former collider; clearing the flag forces a
    // full SetProxy for the new one.
    sentValid_[id - 1] = false;
    ++liveColliders_;
}

void PhysicsSystem::OnComponentRemoved(Component& component) {
    auto* collider = dynamic_cast<Collider*>(&component);
    // Id 0 means the collider holds no slot, and 0 - 1 would index far outside the vectors.
    if (!collider || collider->proxyId_ == 0) return;
    world_.RemoveProxy(collider->proxyId_);
    SceneChanges::Note();
    // The slot is emptied, not erased, because the other colliders' ids depend on their positions.
    colliders_[collider->proxyId_ - 1].Reset();
    sentValid_[collider->proxyId_ - 1] = false;
    freeIds_.push_back(collider->proxyId_);
    collider->proxyId_ = 0;
    --liveColliders_;
}

void PhysicsSystem::SetLayerCollision(int layerA, int layerB, bool collide) {
    world_.SetLayersCollide(layerA, layerB, collide);
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    world_.SetPairIgnored(a.proxyId_, b.proxyId_, ignore);
}

void PhysicsSystem::SyncProxies() {
    // Nothing that shapes a collider changed since the last hand-over.
    if (synced_ && syncedAt_ == SceneChanges::Count()) return;
    // Kept before syncedAt_ is overwritten: ChangedSince must compare with the previous hand-over,
    // not with this one.
    const std::uint64_t lastSync = syncedAt_;
    synced_ = true;
    syncedAt_ = SceneChanges::Count();
    for (auto& ref : colliders_) {
        Collider* collider = ref.Get();
        if (!collider) continue;
        SceneObject& object = collider->Owner();
        const std::size_t slot = collider->proxyId_ - 1;
        // Walls, obstacles and resting items: nothing up their hierarchy changed.
        if (sentValid_[slot] && !ChangedSince(*collider, lastSync)) continue;
        physics::ProxyDesc desc;
        desc.layer = object.Layer();
        desc.isTrigger = collider->IsTrigger();
        desc.enabled = collider->Enabled() && object.ActiveInHierarchy() && !object.IsDestroyRequested();
        desc.onRigidBody = object.OnRigidBody();
        // Handled before the pose and shape are worked out, so hidden colliders cost little. When
        // one is switched on again its enabled flag differs from the sent one, so both shortcuts
        // below fail and SetProxy sends everything, including moves made while it was off.
        if (!desc.enabled && sentValid_[slot]) {
            // A switched-off collider keeps its last shape; only the flag changes.
            if (sent_[slot].enabled) world_.SetProxyEnabled(collider->proxyId_, false);
            sent_[slot].enabled = false;
            continue;
        }
        const Transform& transform = object.GetTransform();
        const WorldPose pose = transform.Pose();
        // A zero offset lands on the object's own position, which saves the matrix product.
        const glm::vec3 centre = collider->Center() == glm::vec3(0.0f)
                                     ? pose.position
                                     : glm::vec3(transform.LocalToWorld() * glm::vec4(collider->Center(), 1.0f));
        desc.shape = collider->WorldShape(centre, pose.rotation, pose.scale);
        if (sentValid_[slot] && SameProxy(sent_[slot], desc)) continue;
        // A moving node of the snake: only its centre changed.
        if (sentValid_[slot] && OnlyCentreMoved(sent_[slot], desc) &&
            world_.MoveSphere(collider->proxyId_, std::get<physics::Sphere>(desc.shape).centre)) {
            sent_[slot] = desc;
            continue;
        }
        // The description is recorded only when SetProxy returns true; a slot that never got that
        // far stays unsent and is not skipped by a later sync.
        if (world_.SetProxy(collider->proxyId_, desc)) {
            sent_[slot] = desc;
            sentValid_[slot] = true;
        }
    }
}

void PhysicsSystem::Dispatch(Collider& self, Collider& other, bool trigger) {
    SceneObject& object = self.Owner();
    RigidBody* body = object.GetComponentInParent<RigidBody>();
    // Null when the body sits on the collider's own object, so that object's behaviours are not
    // called twice.
    SceneObject* bodyObject = body && &body->Owner() != &object ? &body->Owner() : nullptr;
    Ref<Collider> otherRef = other.RefAs<Collider>();
    for (SceneObject* target : {&object, bodyObject}) {
        if (!target) continue;
        Ref<SceneObject> targetRef = target->GetRef();
        // Indexed, with the size read anew each round, because a hook may add or remove components
        // and would invalidate an iterator.
        for (std::size_t i = 0; i < target->Components().size(); ++i) {
            // Checked before each hook, since the previous one may have destroyed the target or
            // the other collider; then the remaining hooks are dropped.
            if (!targetRef || !otherRef) return;
            auto* behaviour = dynamic_cast<Behaviour*>(target->Components()[i].get());
            if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
            if (trigger)
                behaviour->OnTriggerEntered(other);
            else
                behaviour->OnCollisionBegan(other);
        }
    }
}

void PhysicsSystem::Step() {
    SyncProxies();
    world_.Step();
    for (const physics::Contact& contact : world_.NewContacts()) {
        // Copies, not references: a hook that adds a collider can make colliders_ grow and move
        // its entries.
        Ref<Collider> a = colliders_[contact.first - 1];
        Ref<Collider> b = colliders_[contact.second - 1];
        // An earlier hook in this step may have removed or switched off either side.
        auto live = [](const Ref<Collider>& c) {
            return c && c->Enabled() && c->Owner().ActiveInHierarchy() && !c->Owner().IsDestroyRequested();
        };
        if (!live(a) || !live(b)) continue;
        Dispatch(*a, *b, contact.isTrigger);
        // The hooks of the first side may have ended the contact, for example by switching off an
        // item as it is picked up; the second side then hears nothing.
        if (!live(a) || !live(b)) continue;
        Dispatch(*b, *a, contact.isTrigger);
    }
}

void PhysicsSystem::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                                  std::uint32_t layerMask, bool includeTriggers) {
    // Lets a query between steps see objects where they are now, not where the last step left
    // them.
    SyncProxies();
    overlapIds_.clear();
    world_.OverlapSphere(centre, radius, layerMask, includeTriggers, overlapIds_);
    // Results are appended: out is not cleared here, so the caller empties it if it wants only
    // this query's colliders.
    for (std::uint32_t id : overlapIds_)
        if (Collider* collider = colliders_[id - 1].Get()) out.push_back(collider);
}

}  // namespace engine
