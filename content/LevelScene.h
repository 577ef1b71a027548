#pragma once
#include "game/core/Levels.h"

namespace engine {
class Scene;
}

// The level scene of an area, as an editor would author it: the ground and
// the walls around the playground, the snake tagged "Player" (head and two
// body nodes), the obstacles and pickups parents, the object pool, the item
// spawner and the difficulty progression.
void BuildLevelScene(engine::Scene& scene, Levels area);

// Editor values of the snake and the difficulty, chosen for a game that is
// gentle at the start and hard after a few dozen fruit.
namespace LevelTuning {
inline constexpr float kStepInterval = 0.15f;
inline constexpr float kStepIntervalFloor = 0.06f;
inline constexpr float kDifficultyFactor[4] = {0.008f, 0.006f, 0.004f, 0.003f};
}  // namespace LevelTuning
