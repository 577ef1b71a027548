#pragma once
#include "engine/physics/Shape.h"

namespace engine::physics {

// Everything the physics world knows about one collider, as its owner hands
// it over every physics step.
struct ProxyDesc {
    Shape shape;                // world space
    int layer = 0;              // 0..31, matched through the world's collision matrix
    bool isTrigger = false;     // a trigger volume reports contacts but is not solid
    bool onRigidBody = false;   // contacts need a rigid body on at least one side
    bool enabled = true;        // a disabled proxy touches nothing and is never found
};

}  // namespace engine::physics
