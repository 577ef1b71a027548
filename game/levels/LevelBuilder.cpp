/*
 * Turns an area and a difficulty into one concrete layout, puts its obstacles on the board and
 * reports a start point. Both ways in lead to Build, which checks the level data step by step and
 * falls back to BuildDefault at the first check that fails. A layout that passes is recorded in
 * the public fields before its obstacles are placed by a routine that runs over several frames.
 * Finish ends the build and reads SpawningPoint and BuiltLevelIndex, so both must be set before it
 * runs.
 */
#include "game/levels/LevelBuilder.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"

namespace {

std::string Describe(Levels area, LevelDifficulty difficulty) { return ToString(area) + " " + ToString(difficulty); }

}  // namespace

void LevelBuilder::BuildLevel(LevelFinishedCallback LevelFinished) {
    // Tested first, so a test layout builds without a GameManager.
    if (TestLevel) {
        BuildLevelTested(std::move(LevelFinished));
        return;
    }
    GameManager* game = GameManager::Instance();
    // Only while the game shuts down: nothing waits for the level any more.
    if (!game) return;
    // The 0 is only a starting value; the drawn index replaces it.
    Build(game->selectedArea, game->selectedDifficulty, 0, true, std::move(LevelFinished));
}

void LevelBuilder::BuildLevelTested(LevelFinishedCallback LevelFinished) {
    Build(TestedLevel, TestedLevelDifficulty, TestedLevelIndex, false, std::move(LevelFinished));
}

void LevelBuilder::Build(Levels area, LevelDifficulty difficulty, std::int32_t index, bool drawIndex,
                         LevelFinishedCallback LevelFinished) {
    engine::Engine& engine = Owner().GetEngine();
    engine::SceneObject* parentObject = engine.FindWithTag(Tags::obstaclesParent);
    const std::string selection = Describe(area, difficulty);
    if (!LevelBuilderData) {
        BuildDefault("There is no level data to build " + selection, std::move(LevelFinished));
        return;
    }
    const auto& areas = LevelBuilderData->Areas;
    // Area values count from 1 while the list counts from 0: value 1 reads entry 0, and value 0
    // gives -1 and is refused.
    const int areaIndex = static_cast<int>(area) - 1;
    if (areaIndex < 0 || areaIndex >= static_cast<int>(areas.size())) {
        BuildDefault("The level data has no area " + ToString(area), std::move(LevelFinished));
        return;
    }
    const LevelBuilderNS::Area& entry = areas[static_cast<std::size_t>(areaIndex)];
    const int d = static_cast<int>(difficulty);
    if (d < 0 || d >= static_cast<int>(entry.numberOfLevels.size())) {
        BuildDefault("The level data has no layout count for " + selection, std::move(LevelFinished));
        return;
    }
    // Summed wide: neither the counts nor a tested index can overflow it.
    std::int64_t first = 0;
    // Layouts of all difficulties share one list, so the counts of the easier ones give the
    // offset. With counts 3, 2, 4 and d = 2, first is 5 and the draw covers 5 to 8.
    for (int k = 0; k < d; ++k) first += entry.numberOfLevels[static_cast<std::size_t>(k)];
    const std::int64_t count = entry.numberOfLevels[static_cast<std::size_t>(d)];
    const auto layouts = static_cast<std::int64_t>(entry.Levels.size());
    std::int64_t i = first + index;
    // A count of 0 draws `first`, the next difficulty's first layout.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The generator takes 32-bit bounds. A range that does not fit is not drawn, and i stays at
    // first + index for the check below.
    if (drawIndex && first <= kLargest && first + count - 1 <= kLargest)
        i = engine.GetRandom().IntInclusive(static_cast<std::int32_t>(first), static_cast<std::int32_t>(first + count - 1));
    if (i < 0 || i >= layouts) {
        BuildDefault("The level data has no layout " + std::to_string(i) + " in " + ToString(area) + " for " + selection,
                     std::move(LevelFinished));
        return;
    }
    const LevelBuilderNS::Level& level = entry.Levels[static_cast<std::size_t>(i)];
    if (level.SpawningPoint.empty()) {
        BuildDefault("Layout " + std::to_string(i) + " of " + ToString(area) + " has no start points",
                     std::move(LevelFinished));
        return;
    }
    SpawningPoint = level.SpawningPoint;
    BuiltLevel = area;
    BuiltLevelDifficulty = difficulty;
    // Back from the place in the area's list to the place within the difficulty: i = 7 with first
    // = 5 is stored as 2.
    BuiltLevelIndex = static_cast<std::int32_t>(i - first);
    // Checked only after the layout is recorded, so the snake still gets one of this layout's own
    // start points.
    if (!parentObject) {
        engine::Log::Error(std::string("[LevelBuilder] No object is tagged \"") + Tags::obstaclesParent + "\"; " +
                           selection + " is built without obstacles.");
        Finish(LevelFinished);
        return;
    }
    engine::Ref<engine::Transform> parent(&parentObject->GetTransform(), parentObject->Token());
    // The routine takes the obstacles by value: it runs on after this call returns and must not
    // depend on the level data staying loaded.
    StartRoutine(BuildLevelOptimized(level.Obstacles, std::move(parent), std::move(LevelFinished)));
}

void LevelBuilder::BuildDefault(const std::string& why, LevelFinishedCallback LevelFinished) {
    engine::Log::Error("[LevelBuilder] " + why +
                       "; the board is built without obstacles and the snake starts at (0, 0) heading Up.");
    SpawningPoint = {{DEFAULT_START_POSITION, DEFAULT_START_DIRECTION}};
    // The -1 also makes Finish ignore TestedStartIndex, which belongs to a layout that was not
    // built.
    BuiltLevelIndex = -1;
    Finish(LevelFinished);
}

engine::Routine LevelBuilder::BuildLevelOptimized(std::vector<LevelBuilderNS::Obstacle> Obstacles,
                                                  engine::Ref<engine::Transform> obstaclesParent,
                                                  LevelFinishedCallback LevelFinished) {
    for (const LevelBuilderNS::Obstacle& obstacle : Obstacles) {
        // Looked up again on each pass, because the parent can be destroyed while the routine
        // waits for a frame.
        engine::Transform* parent = obstaclesParent.Get();
        if (!parent) {
            // The level scene went away under the build; no one waits for it.
            engine::Log::Warning("[LevelBuilder] The obstacles parent is gone; the build stops.");
            co_return;
        }
        PlaceObstacle(obstacle, *parent);
        // The wait follows every entry, even the last or one left out for lack of a template, so
        // three entries take three frames.
        co_await engine::EndOfFrame{};
    }
    Finish(LevelFinished);
}

void LevelBuilder::PlaceObstacle(const LevelBuilderNS::Obstacle& obstacle, engine::Transform& parent) {
    if (!obstacle.Template) {
        engine::Log::Error("[LevelBuilder] Obstacle \"" + obstacle.TemplateKey + "\" has no template; it is left out.");
        return;
    }
    engine::Engine& engine = Owner().GetEngine();
    // The clone's creation hooks run once it stands where the data puts it.
    engine::Engine::ConstructionScope hooksAfterPlacing(engine);
    engine::Transform& placed = engine.Clone(*obstacle.Template, &parent).GetTransform();
    placed.SetLocalPosition(obstacle.Position);
    placed.SetLocalEulerAngles(obstacle.Rotation);
    // A scale of exactly (0, 0, 0) means none was given, and the clone keeps its own; (0, 1, 1)
    // would be applied.
    if (obstacle.Scale != glm::vec3(0.0f)) placed.SetLocalScale(obstacle.Scale);
}

void LevelBuilder::Finish(const LevelFinishedCallback& LevelFinished) {
    // Keeps `last` from becoming -1, which would make the draw and the indexing below invalid.
    if (SpawningPoint.empty()) SpawningPoint = {{DEFAULT_START_POSITION, DEFAULT_START_DIRECTION}};
    const int last = static_cast<int>(SpawningPoint.size()) - 1;
    // With three start points `last` is 2: a tested index of 2 is used as given, while 3 or -1
    // leads to a draw.
    const bool chosen = TestLevel && BuiltLevelIndex >= 0 && TestedStartIndex >= 0 && TestedStartIndex <= last;
    const int index = chosen ? TestedStartIndex : Owner().GetEngine().GetRandom().IntInclusive(0, last);
    const LevelBuilderNS::SpawningPoint start = SpawningPoint[static_cast<std::size_t>(index)];
    if (LevelFinished) LevelFinished(start.Position, start.Direction);
}
