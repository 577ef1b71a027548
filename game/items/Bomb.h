#pragma once
#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/items/PooledObject.h"

// A bomb on the board. Handed out by the pool it pulses and lives a random
// number of seconds; if it lives them out it goes back to the pool and raises
// the bomb-depleted event. A collider entering its trigger volume during play
// ends the game; at game over every live bomb goes back to the pool. Its
// visual is its first child: the pulse and the scale reset act on that.
class Bomb : public PooledObject {
public:
    // Shortest and longest lifetime, in seconds of game time.
    float Minimum = 3.0f;
    float Maximum = 11.0f;

    void OnCreated() override;
    void OnPooledObjectActivated() override;
    void OnPooledObjectDeactivated() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    // Grows the visual by 0.1 and back, without end.
    void StartingAnimation();
    engine::Routine DestroyAfter(float dur);
    void OnGameOver();
    void GiveBack();
    engine::Transform* Visual() const;

    // The visual's local scale as the bomb was made; restored on every return.
    glm::vec3 originalScale{1.0f};
};
