#pragma once
#include "engine/core/Behaviour.h"

// On walls and obstacles with a trigger volume: anything entering it while
// the game is played ends the game. The other collider is not looked at.
class Wall : public engine::Behaviour {
public:
    void OnTriggerEntered(engine::Collider& other) override;
};
