#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"
#include "game/levels/LevelBuilderData.h"

// Lays out a level in the freshly loaded level scene: draws one of the
// selected area and difficulty's layouts, clones its obstacles under the
// object tagged "ObstaclesParent" one per drawn frame, then draws one of the
// layout's start points and reports it through the callback.
//
// Without usable level data (none given, or refused by the loader) or without
// a layout for the selection, the builder logs an error and builds a board
// without obstacles, the snake starting at the centre heading Up, so that the
// game never waits for a level that cannot come.
class LevelBuilder : public engine::Behaviour {
public:
    // Called once per build with the head's start position and first direction.
    using LevelFinishedCallback = std::function<void(glm::vec3 position, PlayerDirection direction)>;

    // The start point of a board built without level data.
    static constexpr glm::vec3 DEFAULT_START_POSITION{0.0f, 0.0f, 5.78f};
    static constexpr PlayerDirection DEFAULT_START_DIRECTION = PlayerDirection::Up;

    // When set, every build uses the layout named by the next three fields.
    bool TestLevel = false;
    Levels TestedLevel = Levels::Village;
    LevelDifficulty TestedLevelDifficulty = LevelDifficulty::Easy;
    // Index among the tested difficulty's layouts; 0 is its first.
    std::int32_t TestedLevelIndex = 0;
    // With TestLevel set, the index of the start point among the tested
    // layout's; -1 (or an index it does not have) draws one.
    std::int32_t TestedStartIndex = -1;
    // The level data asset; null when it was refused.
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> LevelBuilderData;
    // The layout of the last build: its area, difficulty and index among that
    // difficulty's layouts; -1 for the board built without level data.
    Levels BuiltLevel = Levels::Village;
    LevelDifficulty BuiltLevelDifficulty = LevelDifficulty::Easy;
    std::int32_t BuiltLevelIndex = -1;
    // The start points of the layout being built; set when a build begins.
    std::vector<LevelBuilderNS::SpawningPoint> SpawningPoint;

    // Builds a level for GameManager's selected area and difficulty (or the
    // test layout). A layout without obstacles calls back at once; one of n
    // obstacles calls back once n frames have been drawn, the frame in which
    // the build began counting as the first.
    void BuildLevel(LevelFinishedCallback LevelFinished);

private:
    void BuildLevelTested(LevelFinishedCallback LevelFinished);
    // Builds entry `index` among the layouts of `difficulty` in `area`, or
    // the default board when the data has no such layout.
    void Build(Levels area, LevelDifficulty difficulty, std::int32_t index, bool drawIndex,
               LevelFinishedCallback LevelFinished);
    void BuildDefault(const std::string& why, LevelFinishedCallback LevelFinished);
    engine::Routine BuildLevelOptimized(std::vector<LevelBuilderNS::Obstacle> Obstacles,
                                        engine::Ref<engine::Transform> obstaclesParent,
                                        LevelFinishedCallback LevelFinished);
    void PlaceObstacle(const LevelBuilderNS::Obstacle& obstacle, engine::Transform& parent);
    void Finish(const LevelFinishedCallback& LevelFinished);
};
