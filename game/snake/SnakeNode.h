#pragma once
#include "engine/core/Behaviour.h"

// On each body node, which has a trigger volume: anything but a fruit
// entering it while the game is played ends the game. The node right behind
// the head (isSecondNode) touches the head at every step, so it has the
// physics ignore the pair of the head's collider and its own.
class SnakeNode : public engine::Behaviour {
public:
    bool isSecondNode = false;

    // Needs GameManager's player to be this level's snake already.
    void OnFirstFrame() override;
    void OnTriggerEntered(engine::Collider& other) override;
};
