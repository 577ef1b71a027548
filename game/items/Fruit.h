#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "game/items/PooledObject.h"

// A fruit on the board. Handed out by the pool it pops into view; when
// another collider enters its trigger volume during play it goes back to the
// pool and raises the fruit event with its score and position.
class Fruit : public PooledObject {
public:
    // The score this fruit is worth.
    std::int32_t scoreAddition = 10;

    void OnCreated() override;
    void OnPooledObjectActivated() override;
    void OnPooledObjectDeactivated() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    // Scale 0 at once, then up to the original scale with a small overshoot.
    void StartingAnimation();

    // The local scale the fruit was made with; the pop-in ends on it.
    glm::vec3 originalScale{1.0f};
};
