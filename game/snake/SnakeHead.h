#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// On the snake's head: while it is enabled, every fruit eaten starts the
// shake that runs down the body. It follows the snake's activation, so it
// is registered once per game.
class SnakeHead : public engine::Behaviour {
public:
    void OnEnabled() override;
    // Removes nothing when the game manager is already gone (shutdown).
    void OnDisabled() override;

private:
    void OnFruitAte(std::int32_t scoreAddition, glm::vec3 position);
};
