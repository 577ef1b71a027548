#pragma once
#include <vector>

#include "game/levels/Area.h"

namespace LevelBuilderNS {

// The level data asset: one entry per playable area, indexed by the area's
// Levels value - 1 (Village first, then Egypt).
struct LevelBuilderData {
    std::vector<Area> Areas;
};

}  // namespace LevelBuilderNS
