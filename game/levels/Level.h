#pragma once
#include <string>
#include <vector>

#include "game/core/LevelDifficulty.h"
#include "game/levels/Obstacle.h"
#include "game/levels/SpawningPoint.h"

namespace LevelBuilderNS {

// One layout: its obstacles and the start points the snake may get.
struct Level {
    // A label for the author, quoted in the messages about the layout.
    std::string Name;
    // A label for the author: the builder finds a layout's difficulty by its
    // place in Area::Levels.
    ::LevelDifficulty LevelDifficulty = ::LevelDifficulty::Easy;
    // At least one.
    std::vector<LevelBuilderNS::SpawningPoint> SpawningPoint;
    // Placed in this order.
    std::vector<Obstacle> Obstacles;
};

}  // namespace LevelBuilderNS
