// The content's colliders on the 0.3 grid: running beside the body and the
// tightest U-turn, even with the two turns on nearby frames, never end a game; the head moving into a body node, a wall,
// an obstacle or a bomb always does.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameTemplates.h"
#include "content/LevelScene.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/levels/ObstacleFootprints.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"

namespace {

struct GameOverCounter : engine::Behaviour {
    int count = 0;
    void OnGameOver() { ++count; }
};

class ColliderRules : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsLayers::Configure(engine.Physics());
        engine.RegisterScene(1, "Village", [](engine::Scene& scene) { BuildLevelScene(scene, Levels::Village); });
        engine.LoadSceneNow(1);
        manager = GameManager::Instance();
        manager->player = engine.FindWithTag(Tags::player)->GetRef();
        auto* pool = engine.FindWithTag(Tags::PoolManager)->GetComponent<ObjectsPoolManager>();
        manager->ObjectsPoolManager = pool->RefAs<ObjectsPoolManager>();
        counter = &engine.CreateObject("Counter").AddComponent<GameOverCounter>();
        manager->GameOverEvent.AddListener(counter, &GameOverCounter::OnGameOver);
        controller = manager->player->GetComponent<PlayerController>();
    }

    // Places the head at a cell heading `direction` and lets the snake grow to `length` nodes.
    void Start(glm::vec2 cell, PlayerDirection direction, std::size_t length) {
        controller->SetSnakeInitialPosAndDir(glm::vec3(cell, 0.0f), direction);
        manager->gameState = GameState::Playing;
        while (controller->Nodes().size() < length) {
            manager->FruitAteEvent.Raise(10, glm::vec3(0.0f));
            Steps(1);
        }
    }
    // Frames of one physics step each: a step's slide (0.15 s) is over after
    // 8 of them and the next timed step comes 2 frames later.
    static constexpr float kFrame = 0.02f;
    static constexpr int kSlideFrames = 8;

    // Runs until the snake has made `count` more timed steps, each slide ended.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            bool wasDue = controller->StepDue();
            for (int frame = 0; frame < 20; ++frame) {
                engine.Advance(kFrame);
                const bool due = controller->StepDue();
                if (wasDue && !due) break;
                wasDue = due;
            }
            for (int frame = 1; frame < kSlideFrames; ++frame) engine.Advance(kFrame);
        }
    }
    // Turns, which steps at once, and lets the slide end.
    void Turn(PlayerDirection direction) {
        controller->SetInputDirection(direction);
        for (int frame = 0; frame < kSlideFrames; ++frame) engine.Advance(kFrame);
    }
    glm::vec3 Head() const { return controller->Nodes()[0]->Position(); }

    engine::Engine engine;
    GameManager* manager = nullptr;
    GameOverCounter* counter = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(ColliderRules, RunningBesideTheBodyAndTheTightestUTurnAreSafe) {
    Start({-1.2f, 0.0f}, PlayerDirection::Right, 7);
    Steps(3);
    Turn(PlayerDirection::Up);
    Turn(PlayerDirection::Left);  // now one row above the body, running back along it
    Steps(5);
    Turn(PlayerDirection::Up);
    Turn(PlayerDirection::Right);
    Steps(4);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(manager->gameState, GameState::Playing);
}

TEST_F(ColliderRules, TheHeadIntoItsOwnBodyEndsTheGame) {
    Start({0.0f, 0.0f}, PlayerDirection::Right, 6);
    Turn(PlayerDirection::Up);
    Turn(PlayerDirection::Left);
    Turn(PlayerDirection::Down);  // back into the node that followed it
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(manager->gameState, GameState::GameOver);
}

TEST_F(ColliderRules, TheHeadIntoAWallEndsTheGame) {
    Start({1.8f, 0.0f}, PlayerDirection::Right, 3);
    Steps(2);  // at the last cell, x = 2.4: still alive
    EXPECT_EQ(counter->count, 0);
    Steps(1);
    EXPECT_EQ(counter->count, 1);
}

struct QuickUTurn {
    float frameTime;
    int framesBetween;
};

void PrintTo(const QuickUTurn& c, std::ostream* out) {
    *out << "frames of " << c.frameTime << " s, " << c.framesBetween << " between the turns";
}

class ColliderRulesQuickUTurn : public ColliderRules, public ::testing::WithParamInterface<QuickUTurn> {};

// Heading up, a press of right and one of down a few frames later, at real
// frame timing: the snake turns back beside its body and the game goes on.
TEST_P(ColliderRulesQuickUTurn, TwoTurnsOnNearbyFramesAreSafe) {
    const QuickUTurn c = GetParam();
    Start({0.0f, -1.5f}, PlayerDirection::Up, 3);
    auto* input = manager->player->GetComponent<PlayerInput>();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Advance(c.frameTime);
    };
    frames(static_cast<int>(0.4f / c.frameTime));  // mid-way through a timed step
    input->OnMobileArrowButton(static_cast<std::int32_t>(PlayerDirection::Right));
    frames(c.framesBetween);
    input->OnMobileArrowButton(static_cast<std::int32_t>(PlayerDirection::Down));
    frames(static_cast<int>(1.0f / c.frameTime));
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(ToString(manager->gameState), "Playing");
    EXPECT_EQ(ToString(controller->direction), "Down");
}

std::vector<QuickUTurn> QuickUTurns() {
    std::vector<QuickUTurn> cases;
    for (float frameTime : {1.0f / 60.0f, 1.0f / 24.0f, 1.0f / 144.0f})
        for (int between = 1; between <= 4; ++between) cases.push_back({frameTime, between});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ColliderRulesQuickUTurn, ::testing::ValuesIn(QuickUTurns()),
                         [](const ::testing::TestParamInfo<QuickUTurn>& info) {
                             return "At" + std::to_string(static_cast<int>(std::lround(1.0f / info.param.frameTime))) +
                                    "HzWith" + std::to_string(info.param.framesBetween) + "FramesBetween";
                         });

class ColliderRulesAhead : public ColliderRules, public ::testing::WithParamInterface<const char*> {};

TEST_P(ColliderRulesAhead, TheHeadIntoAnObstacleOrABombEndsTheGame) {
    const std::string kind = GetParam();
    const engine::Template& what = kind == "Bomb" ? GameTemplates::Get().BombItem() : *GameTemplates::Get().Obstacle(kind);
    // Its lower-left cell is (0.9, 2.1), right in the snake's way.
    const ObstacleFootprint* footprint = ObstacleFootprints::Find(kind);
    const glm::vec2 extra = footprint ? 0.15f * glm::vec2(footprint->columns - 1, footprint->rows - 1) : glm::vec2(0.0f);
    engine.Clone(what, glm::vec3(0.9f + extra.x, 2.1f + extra.y, 5.78f), glm::quat(1, 0, 0, 0));
    Start({0.0f, 2.1f}, PlayerDirection::Right, 3);
    Steps(2);  // in the cell beside it
    EXPECT_EQ(counter->count, 0);
    Steps(1);
    EXPECT_EQ(counter->count, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColliderRulesAhead,
                         ::testing::Values("Fence", "House", "Tree", "Well", "Pyramid", "Obelisk", "Palm", "Column", "Bomb"));

TEST_F(ColliderRules, ABombOnTheHalfGridTouchesAHeadPassingBesideIt) {
    engine.Clone(GameTemplates::Get().BombItem(), glm::vec3(0.9f, 0.15f, 5.78f), glm::quat(1, 0, 0, 0));
    Start({0.0f, 0.0f}, PlayerDirection::Right, 3);
    Steps(4);
    EXPECT_EQ(counter->count, 1);
}

}  // namespace
