#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Component;
class Engine;

// Connects the colliders of scene objects to the physics world: every physics
// step it hands the world their current shapes and calls the enter hooks of
// the behaviours on both sides of each new contact (on the collider's object
// and, when different, on the object of its rigid body).
class PhysicsSystem {
public:
    static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};

    explicit PhysicsSystem(Engine& engine);
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void SetLayerCollision(int layerA, int layerB, bool collide);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    // Colliders whose shapes overlap a sphere now.
    void OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                       std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    void Step();
    std::size_t ColliderCount() const { return liveColliders_; }

private:
    friend class SceneObject;
    friend class Engine;
    void OnComponentAdded(Component& component);
    void OnComponentRemoved(Component& component);
    void SyncProxies();
    void Dispatch(Collider& self, Collider& other, bool trigger);

    Engine& engine_;
    physics::PhysicsWorld world_;
    std::vector<Ref<Collider>> colliders_;  // indexed by proxy id - 1
    // What was last handed to the world for each proxy, so unchanged ones
    // (walls, obstacles, resting items) are not handed over again.
    std::vector<physics::ProxyDesc> sent_;
    std::vector<bool> sentValid_;
    std::vector<std::uint32_t> freeIds_;
    std::vector<std::uint32_t> overlapIds_;
    std::size_t liveColliders_ = 0;
    bool synced_ = false;
    std::uint64_t syncedAt_ = 0;
};

}  // namespace engine
