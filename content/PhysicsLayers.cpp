/*
 * Turns off contact for all six pairs among Body, Board and Items; pairs with Head or Default keep
 * the physics system's own setting.
 */
#include "content/PhysicsLayers.h"

#include "engine/core/PhysicsSystem.h"

namespace PhysicsLayers {

void Configure(engine::PhysicsSystem& physics) {
    physics.SetLayerCollision(Body, Body, false);
    physics.SetLayerCollision(Body, Board, false);
    physics.SetLayerCollision(Body, Items, false);
    physics.SetLayerCollision(Board, Board, false);
    physics.SetLayerCollision(Board, Items, false);
    physics.SetLayerCollision(Items, Items, false);
}

}  // namespace PhysicsLayers
