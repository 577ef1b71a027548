#pragma once
#include <glm/glm.hpp>

#include "game/core/PlayerDirection.h"

namespace LevelBuilderNS {

// A possible start of the snake: where its head stands and where it heads first.
struct SpawningPoint {
    // World position of the head; the snake replaces Z by the board height.
    glm::vec3 Position{0.0f};
    PlayerDirection Direction = PlayerDirection::Left;
};

}  // namespace LevelBuilderNS
