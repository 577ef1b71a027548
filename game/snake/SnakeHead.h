#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

class GameManager;

// On the snake's head: while it is enabled, every fruit eaten starts the
// shake that runs down the body. It follows the snake's activation, so it
// is registered once per game.
class SnakeHead : public engine::Behaviour {
public:
    void OnEnabled() override;
    // Leaves the game manager it registered with, if that is still there: at
    // shutdown the manager may be gone before the head.
    void OnDisabled() override;

private:
    void OnFruitAte(std::int32_t scoreAddition, glm::vec3 position);

    engine::Ref<GameManager> registeredWith;
};
