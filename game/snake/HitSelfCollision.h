#pragma once
#include "engine/core/Behaviour.h"

// On the part of the snake with a solid collider that must not touch the
// body: a collision with a body node while the game is played ends the game.
class HitSelfCollision : public engine::Behaviour {
public:
    void OnCollisionBegan(engine::Collider& other) override;
};
