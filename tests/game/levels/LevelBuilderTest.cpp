/*
 * Checks how a LevelBuilder turns level data and the player's selection into obstacles and a start
 * point. Tests give the builder data, set the selection on the game manager, call BuildLevel with
 * a recording callback, then read the recorded start points, the children of the obstacles parent
 * and the captured log. Layouts without obstacles answer within the call, so tests of the random
 * draws need no frames. Layouts with obstacles are built over later frames, so those tests step
 * the engine with Advance.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/levels/LevelBuilder.h"

using engine::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes where its object stands when its creation hook runs.
class PlacementProbe : public engine::Behaviour {
public:
    // Stays at -1 on every axis if the hook never runs, which matches no position used in the
    // tests.
    glm::vec3 createdAt{-1.0f};
    void OnCreated() override { createdAt = GetTransform().LocalPosition(); }
};

struct BuilderFixture : ::testing::Test {
    // Differs from 1, so a clone that kept the template's scale can be told from one that was
    // reset to unit scale.
    static constexpr glm::vec3 kTemplateScale{0.5f, 0.5f, 0.5f};

    // Declared first so that it outlives the engine and holds its teardown messages.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    GameManager& game = *GameManager::Instance();
    engine::Template tree{"Tree", [](SceneObject& root) {
                              root.GetTransform().SetLocalScale(kTemplateScale);
                              root.AddComponent<PlacementProbe>();
                          }};
    // Members are initialised in order of declaration, and MakeParent uses engine, so this must
    // stay below it.
    SceneObject& parent = MakeParent();
    LevelBuilder& builder = engine.CreateObject("LevelBuilder").AddComponent<LevelBuilder>();
    // One entry for each callback, so its size also tells how often the builder reported.
    std::vector<LevelBuilderNS::SpawningPoint> calls;

    SceneObject& MakeParent() {
        SceneObject& object = engine.CreateObject("Obstacles");
        object.SetTag(Tags::obstaclesParent);
        // Away from the origin, so that local and world values differ.
        object.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        return object;
    }

    // The callback holds this and may run frames after BuildLevel has returned, so it writes to a
    // member and not to a local of the test.
    LevelBuilder::LevelFinishedCallback Recorder() {
        return [this](glm::vec3 position, PlayerDirection direction) { calls.push_back({position, direction}); };
    }

    // Layouts without obstacles whose one start point tells them apart:
    // X is the layout's index in its area, Y the area's index.
    static std::shared_ptr<LevelBuilderNS::LevelBuilderData> TaggedData(const std::vector<std::int32_t>& counts) {
        auto data = std::make_shared<LevelBuilderNS::LevelBuilderData>();
        for (int a = 0; a < 2; ++a) {
            LevelBuilderNS::Area area;
            area.area = static_cast<Levels>(a + 1);
            area.numberOfLevels = counts;
            // The counts divide one flat list, so the list needs their sum: {3, 2, 4, 1} makes ten
            // layouts, 0 to 9.
            int total = 0;
            for (std::int32_t n : counts) total += n;
            for (int i = 0; i < total; ++i) {
                LevelBuilderNS::Level level;
                // A single start point leaves nothing to draw there, so the reported position
                // depends on the layout alone.
                level.SpawningPoint = {{{static_cast<float>(i), static_cast<float>(a), 5.78f}, PlayerDirection::Left}};
                area.Levels.push_back(level);
            }
            data->Areas.push_back(area);
        }
        return data;
    }

    // Builds `n` times and gives the layout index of each build.
    std::set<int> DrawnLayouts(int n) {
        // A set, because only which layouts turn up matters and not how often. After the last
        // build, calls still holds that build's report, which callers read to check the area.
        std::set<int> drawn;
        for (int i = 0; i < n; ++i) {
            calls.clear();
            builder.BuildLevel(Recorder());
            // ASSERT_EQ can only be used in a function that returns void, so this one uses
            // EXPECT_EQ and guards the access to calls[0] itself.
            EXPECT_EQ(calls.size(), 1u);
            if (!calls.empty()) drawn.insert(static_cast<int>(calls[0].Position.x));
        }
        return drawn;
    }

    // One Easy layout per area with the given obstacles and start points.
    void UseLayout(std::vector<LevelBuilderNS::Obstacle> obstacles, std::vector<LevelBuilderNS::SpawningPoint> starts) {
        // With one layout for each difficulty, Easy can only give layout 0, so the build is
        // certain to use the values set here.
        auto data = TaggedData({1, 1, 1, 1});
        data->Areas[0].Levels[0].Obstacles = std::move(obstacles);
        data->Areas[0].Levels[0].SpawningPoint = std::move(starts);
        builder.LevelBuilderData = data;
        game.selectedArea = Levels::Village;
        game.selectedDifficulty = LevelDifficulty::Easy;
    }

    LevelBuilderNS::Obstacle Tree(glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f),
                                  glm::vec3 scale = glm::vec3(0.0f)) const {
        return {"Tree", &tree, position, rotation, scale};
    }

    // Lists the children in the parent's order, which lets tests pair clone i with obstacle i.
    std::vector<SceneObject*> Clones() const {
        std::vector<SceneObject*> out;
        for (engine::Transform* child : parent.GetTransform().Children()) out.push_back(&child->Owner());
        return out;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// numberOfLevels [3, 2, 4, 1]: Easy is Levels 0-2, Medium 3-4, Hard 5-8 and
// VeryHard 9, every one of them drawn, both ends included.
TEST_F(BuilderFixture, DrawsEveryLayoutOfTheSelectedDifficultyAndNoOther) {
    builder.LevelBuilderData = TaggedData({3, 2, 4, 1});
    const std::map<LevelDifficulty, std::set<int>> expected{{LevelDifficulty::Easy, {0, 1, 2}},
                                                            {LevelDifficulty::Medium, {3, 4}},
                                                            {LevelDifficulty::Hard, {5, 6, 7, 8}},
                                                            {LevelDifficulty::VeryHard, {9}}};
    for (Levels area : {Levels::Village, Levels::Egypt})
        for (const auto& [difficulty, layouts] : expected) {
            SCOPED_TRACE(ToString(area) + " " + ToString(difficulty));
            game.selectedArea = area;
            game.selectedDifficulty = difficulty;
            // With equal chances, 200 draws miss one of four layouts with a probability of about
            // 1e-24, so a missing index points to the range and not to bad luck.
            EXPECT_EQ(DrawnLayouts(200), layouts);
            // The area's enum value less 1 is its index in the data, which TaggedData stored as Y:
            // Village gives 0 and Egypt gives 1.
            EXPECT_EQ(calls[0].Position.y, static_cast<float>(static_cast<int>(area) - 1));
        }
}

TEST_F(BuilderFixture, DifficultyWithoutLayoutsBuildsTheNextDifficultysFirst) {
    // Medium would begin after the three Easy layouts, at index 3. Its count is 0, so that index
    // already belongs to Hard, which has 3 to 6; only 3 may turn up, never 4 to 6.
    builder.LevelBuilderData = TaggedData({3, 0, 4, 1});
    game.selectedDifficulty = LevelDifficulty::Medium;
    EXPECT_EQ(DrawnLayouts(50), std::set<int>{3});
}

TEST_F(BuilderFixture, TestLayoutIsBuiltWhateverThePlayerSelected) {
    builder.LevelBuilderData = TaggedData({3, 2, 4, 1});
    builder.TestLevel = true;
    builder.TestedLevel = Levels::Egypt;
    builder.TestedLevelDifficulty = LevelDifficulty::Medium;
    // The index counts within the difficulty: Medium begins after three Easy layouts, so index 1
    // is layout 3 + 1 = 4 of the area.
    builder.TestedLevelIndex = 1;
    game.selectedArea = Levels::Village;
    game.selectedDifficulty = LevelDifficulty::Hard;
    EXPECT_EQ(DrawnLayouts(20), std::set<int>{4});
    EXPECT_EQ(calls[0].Position.y, 1.0f);
}

TEST_F(BuilderFixture, DrawsEachStartPointWithEqualChance) {
    const std::vector<LevelBuilderNS::SpawningPoint> four{{{0.0f, -1.2f, 5.78f}, PlayerDirection::Up},
                                                          {{0.0f, 2.4f, 5.78f}, PlayerDirection::Down},
                                                          {{-1.2f, 0.9f, 5.78f}, PlayerDirection::Right},
                                                          {{1.2f, 0.9f, 5.78f}, PlayerDirection::Left}};
    UseLayout({}, four);
    std::map<int, int> chosen;
    constexpr int kBuilds = 800;
    for (int i = 0; i < kBuilds; ++i) {
        calls.clear();
        builder.BuildLevel(Recorder());
        // Must be an ASSERT, since calls[0] is read below.
        ASSERT_EQ(calls.size(), 1u);
        for (int k = 0; k < 4; ++k)
            if (calls[0].Position == four[static_cast<std::size_t>(k)].Position) {
                EXPECT_EQ(calls[0].Direction, four[static_cast<std::size_t>(k)].Direction);
                ++chosen[k];
            }
    }
    ASSERT_EQ(chosen.size(), 4u);
    for (const auto& [k, n] : chosen) {
        // The expected count is 200 and the limits are 140 and 260. The standard deviation is
        // about 12, so the margin is nearly five of them and a fair draw very rarely fails.
        EXPECT_GT(n, kBuilds / 4 - 60) << k;
        EXPECT_LT(n, kBuilds / 4 + 60) << k;
    }
    // Still four after 800 builds, so each build replaces this list and does not add to it.
    EXPECT_EQ(builder.SpawningPoint.size(), 4u);

    // Follows a layout with four start points, so any that were left over from it would turn up
    // among these draws.
    UseLayout({}, {four[2]});
    for (int i = 0; i < 20; ++i) {
        calls.clear();
        builder.BuildLevel(Recorder());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Position, four[2].Position);
    }
}

// Five obstacles: the first is cloned within BuildLevel, each further one
// after the next frame is drawn, and the start point is reported once, when
// the fifth frame has been drawn.
TEST_F(BuilderFixture, ClonesOneObstaclePerDrawnFrameThenCallsBackOnce) {
    std::vector<LevelBuilderNS::Obstacle> obstacles;
    for (int i = 0; i < 5; ++i) obstacles.push_back(Tree({0.3f * static_cast<float>(i), 0.0f, 5.78f}));
    UseLayout(obstacles, {{{0.0f, -1.5f, 5.78f}, PlayerDirection::Up}});
    std::vector<std::size_t> clonesWhenDrawn;
    std::vector<std::size_t> callsWhenDrawn;
    // Samples both counts while a frame is drawn. A clone or a callback that comes after the
    // drawing therefore first appears in the next frame's entry.
    engine.SetDrawer([&] {
        clonesWhenDrawn.push_back(parent.GetTransform().ChildCount());
        callsWhenDrawn.push_back(calls.size());
    });

    builder.BuildLevel(Recorder());
    EXPECT_EQ(Clones().size(), 1u);
    EXPECT_TRUE(calls.empty());
    // Three frames more than the build needs, so that a sixth clone or a second callback would be
    // noticed.
    for (int frame = 0; frame < 8; ++frame) engine.Advance(kFrame);

    EXPECT_EQ(clonesWhenDrawn, (std::vector<std::size_t>{1, 2, 3, 4, 5, 5, 5, 5}));
    // Called at the end of the fifth frame, after it was drawn, and never again.
    EXPECT_EQ(callsWhenDrawn, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1, 1, 1}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Position, glm::vec3(0.0f, -1.5f, 5.78f));
    EXPECT_EQ(calls[0].Direction, PlayerDirection::Up);
    const std::vector<SceneObject*> clones = Clones();
    ASSERT_EQ(clones.size(), 5u);
    for (std::size_t i = 0; i < clones.size(); ++i) {
        EXPECT_EQ(clones[i]->Name(), "Tree(Clone)");
        ExpectNear(clones[i]->GetTransform().LocalPosition(), obstacles[i].Position);
    }
}

TEST_F(BuilderFixture, PlacesClonesRelativeToTheObstaclesParent) {
    // The first obstacle has a rotation and the zero scale, the second a scale of its own, so one
    // build covers both ways of choosing the scale.
    UseLayout({Tree({0.3f, 0.6f, 5.78f}, {0.0f, 0.0f, 90.0f}), Tree({-0.9f, 1.2f, 5.78f}, {}, {2.0f, 1.0f, 1.0f})},
              {{{0.0f, -1.5f, 5.78f}, PlayerDirection::Up}});
    builder.BuildLevel(Recorder());
    // One frame for each obstacle: the second clone appears after the first frame is drawn, and
    // the next frame completes the build.
    engine.Advance(kFrame);
    engine.Advance(kFrame);
    const std::vector<SceneObject*> clones = Clones();
    ASSERT_EQ(clones.size(), 2u);

    const engine::Transform& turned = clones[0]->GetTransform();
    ExpectNear(turned.LocalPosition(), {0.3f, 0.6f, 5.78f});
    // The parent stands at (1, 2, 0), so the local (0.3, 0.6, 5.78) becomes (1.3, 2.6, 5.78) in
    // the world. Placing the clone by world position would fail one of these two checks.
    ExpectNear(turned.Position(), {1.3f, 2.6f, 5.78f});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a size of 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(turned.LocalRotation(), engine::Transform::QuatFromEuler({0.0f, 0.0f, 90.0f}))), 1.0f,
                1e-5f);
    // A zero scale keeps the template's own; another replaces it.
    EXPECT_EQ(turned.LocalScale(), kTemplateScale);
    EXPECT_EQ(clones[1]->GetTransform().LocalScale(), glm::vec3(2.0f, 1.0f, 1.0f));
    // Creation hooks run once the clone stands where the data puts it.
    ExpectNear(clones[1]->GetComponent<PlacementProbe>()->createdAt, {-0.9f, 1.2f, 5.78f});
    EXPECT_EQ(&clones[0]->GetScene(), &parent.GetScene());
}

TEST_F(BuilderFixture, LayoutWithoutObstaclesCallsBackWithinBuildLevel) {
    UseLayout({}, {{{0.6f, 0.3f, 5.78f}, PlayerDirection::Right}});
    builder.BuildLevel(Recorder());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Position, glm::vec3(0.6f, 0.3f, 5.78f));
    EXPECT_EQ(calls[0].Direction, PlayerDirection::Right);
}

// Where the data cannot give a level, the builder says why and builds a board
// without obstacles at once, so that the game does not wait for ever.
TEST_F(BuilderFixture, BuildsAnEmptyBoardWhenTheDataHasNoLevel) {
    // arrange spoils one thing in a setup that would otherwise build, and error is the text, or a
    // part of it, that the log must then contain.
    struct Case {
        const char* name;
        std::function<void(BuilderFixture&)> arrange;
        std::string error;
    };
    const LevelBuilderNS::SpawningPoint centre{LevelBuilder::DEFAULT_START_POSITION, LevelBuilder::DEFAULT_START_DIRECTION};
    const std::vector<Case> cases{
        {"no data", [](BuilderFixture& f) { f.builder.LevelBuilderData.reset(); },
         "[LevelBuilder] There is no level data to build Village Easy; the board is built without obstacles and the "
         "snake starts at (0, 0) heading Up."},
        {"area Main", [](BuilderFixture& f) { f.game.selectedArea = Levels::Main; }, "The level data has no area Main"},
        {"no count",
         [](BuilderFixture& f) {
             auto data = TaggedData({1, 1, 1, 1});
             // Leaves counts for Easy and Medium only. The layouts themselves are still there, but
             // without a count for Hard its range cannot be worked out.
             data->Areas[0].numberOfLevels.resize(2);
             f.builder.LevelBuilderData = data;
             f.game.selectedDifficulty = LevelDifficulty::Hard;
         },
         "The level data has no layout count for Village Hard"},
        {"test index beyond",
         [](BuilderFixture& f) {
             f.builder.TestLevel = true;
             f.builder.TestedLevelDifficulty = LevelDifficulty::VeryHard;
             // VeryHard begins after three layouts, so index 3 asks for layout 3 + 3 = 6, while
             // the area has only 0 to 3.
             f.builder.TestedLevelIndex = 3;
         },
         "The level data has no layout 6 in Village for Village VeryHard"},
        {"test index at the edge of 32 bits",
         [](BuilderFixture& f) {
             f.builder.TestLevel = true;
             f.builder.TestedLevelDifficulty = LevelDifficulty::VeryHard;
             // 3 + 2147483647 = 2147483650 no longer fits in 32 signed bits. The message must give
             // the true sum, so the addition has to be done in a wider type.
             f.builder.TestedLevelIndex = std::numeric_limits<std::int32_t>::max();
         },
         "The level data has no layout 2147483650 in Village for Village VeryHard"},
        {"no start points",
         [](BuilderFixture& f) {
             auto data = TaggedData({1, 1, 1, 1});
             data->Areas[0].Levels[0].SpawningPoint.clear();
             // The obstacle is there so that the check for clones has something to catch: the
             // missing start points must be noticed before anything is cloned.
             data->Areas[0].Levels[0].Obstacles = {f.Tree({0.0f, 0.0f, 5.78f})};
             f.builder.LevelBuilderData = data;
         },
         "Layout 0 of Village has no start points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a valid setup. Without this, the test mode switched on by one case
        // would carry over to the next.
        builder.TestLevel = false;
        game.selectedArea = Levels::Village;
        game.selectedDifficulty = LevelDifficulty::Easy;
        builder.LevelBuilderData = TaggedData({1, 1, 1, 1});
        c.arrange(*this);
        // Cleared after arrange and before the build, so that a message from an earlier case
        // cannot satisfy this one.
        log.Sink().Clear();
        calls.clear();
        builder.BuildLevel(Recorder());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Position, centre.Position);
        EXPECT_EQ(calls[0].Direction, centre.Direction);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_TRUE(Clones().empty());
    }
}

TEST_F(BuilderFixture, WithoutAnObstaclesParentTheLayoutsStartIsUsedWithoutObstacles) {
    UseLayout({Tree({0.0f, 0.0f, 5.78f})}, {{{0.6f, 0.3f, 5.78f}, PlayerDirection::Down}});
    // Only the tag is taken away. The object stays alive, so its children can still be counted at
    // the end.
    parent.SetTag("Untagged");
    builder.BuildLevel(Recorder());
    ASSERT_EQ(calls.size(), 1u);
    // The layout's own start and not the default one: the level was found, and only the place for
    // its obstacles is missing.
    EXPECT_EQ(calls[0].Position, glm::vec3(0.6f, 0.3f, 5.78f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LevelBuilder] No object is tagged \"ObstaclesParent\"; Village Easy is built without obstacles."));
    EXPECT_TRUE(Clones().empty());
}

TEST_F(BuilderFixture, BuildStopsWhenTheLevelSceneGoesAway) {
    UseLayout({Tree({0.0f, 0.0f, 5.78f}), Tree({0.3f, 0.0f, 5.78f}), Tree({0.6f, 0.0f, 5.78f})},
              {{{0.0f, -1.5f, 5.78f}, PlayerDirection::Up}});
    builder.BuildLevel(Recorder());
    // One of three clones has been made at this point. The parent reference must not be used from
    // here on, so the test looks only at the calls and the log.
    engine.Destroy(parent);
    // A full build of three obstacles would have reported by the third frame, so five are enough
    // to prove that the callback stays away.
    for (int frame = 0; frame < 5; ++frame) engine.Advance(kFrame);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LevelBuilder] The obstacles parent is gone; the build stops."));
}
