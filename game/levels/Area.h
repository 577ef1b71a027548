#pragma once
#include <cstdint>
#include <vector>

#include "game/core/Levels.h"
#include "game/levels/Level.h"

namespace LevelBuilderNS {

// Every layout of one area, grouped by difficulty.
struct Area {
    // A label for the author: the builder finds an area by its place in
    // LevelBuilderData::Areas.
    ::Levels area = ::Levels::Village;
    // How many layouts each difficulty has, indexed by LevelDifficulty value.
    std::vector<std::int32_t> numberOfLevels;
    // The Easy layouts first, then the Medium, Hard and VeryHard ones, as
    // many of each as numberOfLevels says.
    std::vector<Level> Levels;
};

}  // namespace LevelBuilderNS
