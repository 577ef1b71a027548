/*
 * Drives a GameManager on a bare engine and checks its starting state, its events, the play
 * counter, pausing, the reset and the eating effect. The fixture installs a preference store
 * before each test and removes it afterwards. Tests change the manager's public state, raise an
 * event or call an operation, and step the engine with Advance where time matters. Two small
 * watcher behaviours sample the manager from inside an event, so that the order of effects can be
 * checked and not only the end state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/core/Tags.h"
#include "game/score/PlayerSettings.h"

// Reaches the operations that only the game flow calls.
class GameManagerTestPeer {
public:
    static void ResetGame(GameManager& gm) { gm.ResetGame(); }
    static void IncreaseNumberOfPlays(GameManager& gm) { gm.IncreaseNumberOfPlays(); }
};

namespace {

struct GameManagerFixture : ::testing::Test {
    engine::Engine engine;
    engine::PreferenceStore preferences;
    // Built before the constructor body runs, so the manager exists before the preferences are
    // installed. It must stay below engine, which creates it.
    GameManager& gm = engine.CreateObject("Managers").AddComponent<GameManager>();

    GameManagerFixture() { GamePreferences::Install(&preferences); }
    // The destructor body runs before the members are destroyed, so the store is taken out of use
    // while it still exists.
    ~GameManagerFixture() override { GamePreferences::Install(nullptr); }
};

// A snake root whose children are nodes, each with a visual as its first child.
engine::SceneObject& MakeSnake(engine::Engine& engine, int nodes) {
    engine::SceneObject& snake = engine.CreateObject("Snake");
    for (int i = 0; i < nodes; ++i) {
        engine::SceneObject& node = engine.CreateObject("Node");
        node.GetTransform().SetParent(&snake.GetTransform());
        // Parented before the collider, because the tests reach the visual as GetChild(0) of its
        // node.
        engine.CreateObject("Visual").GetTransform().SetParent(&node.GetTransform());
        engine.CreateObject("Collider").GetTransform().SetParent(&node.GetTransform());
    }
    return snake;
}

class ResetWatcher : public engine::Behaviour {
public:
    void OnReset() { playerActiveDuringReset = GameManager::Instance()->player->ActiveSelf(); }
    // Empty until the event arrives, so comparing it with true fails both when the listener never
    // ran and when the snake was already inactive.
    std::optional<bool> playerActiveDuringReset;
};

class StateWatcher : public engine::Behaviour {
public:
    void OnGameOver() { seen = GameManager::Instance()->gameState; }
    std::optional<GameState> seen;
};

}  // namespace

TEST_F(GameManagerFixture, StartsWithTheDefaultsOfANewRun) {
    EXPECT_EQ(gm.gameState, GameState::MainMenu);
    EXPECT_EQ(gm.activeLevel, Levels::Main);
    EXPECT_EQ(gm.selectedArea, Levels::Village);
    EXPECT_EQ(gm.selectedDifficulty, LevelDifficulty::Easy);
    EXPECT_FALSE(gm.player);
    EXPECT_FALSE(gm.ObjectsPoolManager);
}

TEST_F(GameManagerFixture, ItsOwnGameOverListenerRunsFirstAndEndsPlay) {
    StateWatcher& watcher = engine.CreateObject("Watcher").AddComponent<StateWatcher>();
    // Added after the manager was built. It samples the state during the event, so it can read
    // GameOver only if the manager's own listener ran before it.
    gm.GameOverEvent.AddListener(&watcher, &StateWatcher::OnGameOver);
    gm.gameState = GameState::Playing;
    gm.GameOverEvent.Raise();
    EXPECT_EQ(gm.gameState, GameState::GameOver);
    EXPECT_EQ(watcher.seen, GameState::GameOver);
}

TEST_F(GameManagerFixture, IncreaseNumberOfPlaysCountsUnlessTheGameWasRated) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t expected;
    };
    // A missing key counts as 0 and gives 1. Only the exact value -5 is left alone: its neighbour
    // -6 still becomes -5, and -3 becomes -2, so a test for negative numbers would be wrong.
    const std::vector<Case> cases = {
        {std::nullopt, 1}, {0, 1}, {2, 3}, {-5, -5}, {-3, -2}, {-6, -5},
    };
    for (const Case& c : cases) {
        engine::PreferenceStore store;
        GamePreferences::Install(&store);
        if (c.stored) store.SetInt(Tags::PLAYS_COUNT_PREF, *c.stored);
        GameManagerTestPeer::IncreaseNumberOfPlays(gm);
        // Read by its literal key, so a change of the tag's text fails here. The default 1000
        // matches no expected value, so a count that was never written fails too.
        EXPECT_EQ(store.GetInt("PLAYS_COUNT", 1000), c.expected) << "stored " << c.stored.value_or(1000);
    }
}

TEST_F(GameManagerFixture, PauseStopsScaledTimeAndUnpauseResumesIt) {
    gm.gameState = GameState::Playing;
    engine.Advance(0.1f);
    const double before = engine.GetTime().time;

    gm.PauseGame();
    EXPECT_EQ(gm.gameState, GameState::Paused);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    engine.Advance(0.1f);
    // Compared exactly: at a scale of 0, a frame of 0.1 s must add nothing at all.
    EXPECT_EQ(engine.GetTime().time, before);

    gm.UnpauseGame();
    EXPECT_EQ(gm.gameState, GameState::Playing);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
    engine.Advance(0.1f);
    EXPECT_NEAR(engine.GetTime().time, before + 0.1, 1e-6);
}

TEST_F(GameManagerFixture, ResetGameRaisesResetThenDeactivatesTheSnake) {
    engine::SceneObject& snake = MakeSnake(engine, 3);
    gm.player = snake.GetRef();
    ResetWatcher& watcher = engine.CreateObject("Watcher").AddComponent<ResetWatcher>();
    gm.ResetEvent.AddListener(&watcher, &ResetWatcher::OnReset);

    GameManagerTestPeer::ResetGame(gm);
    EXPECT_EQ(watcher.playerActiveDuringReset, true);
    EXPECT_FALSE(snake.ActiveSelf());
}

TEST_F(GameManagerFixture, SnakeEatingEffectShakesEveryNodeEachATenthOfASecondAfterTheLast) {
    constexpr int kNodes = 4;
    engine::SceneObject& snake = MakeSnake(engine, kNodes);
    gm.player = snake.GetRef();
    auto visual = [&](int i) -> engine::Transform& { return *snake.GetTransform().GetChild(i)->GetChild(0); };

    gm.SnakeEatingEffect();
    EXPECT_EQ(engine.Tweens().ActiveCount(), static_cast<std::size_t>(kNodes));

    // Frames of 0.07 s never land on a multiple of 0.1, so the frame in which
    // each shake first moves its node is unambiguous.
    constexpr float kFrame = 0.07f;
    // Holds -1 until the node moves. Node 3 waits 0.3 s: four frames make only 0.28 s, so the
    // fifth, at 0.35 s, is the first to move it.
    std::vector<int> firstMovedFrame(kNodes, -1);
    for (int frame = 1; frame <= 12; ++frame) {
        engine.Advance(kFrame);
        for (int i = 0; i < kNodes; ++i)
            if (firstMovedFrame[i] < 0 && visual(i).LocalScale() != glm::vec3(1.0f)) firstMovedFrame[i] = frame;
    }
    // Node i starts after 0.1 * i s: the first frame past that is ceil(0.1 * i / 0.07), at least 1.
    EXPECT_EQ(firstMovedFrame, (std::vector<int>{1, 2, 3, 5}));
    // The last shake, 0.3 s late and 0.2 s long, is over by 0.84 s and every node is back.
    for (int i = 0; i < kNodes; ++i) EXPECT_EQ(visual(i).LocalScale(), glm::vec3(1.0f)) << "node " << i;
}

// Asked for less motion, the whole snake brightens at once and fades back:
// no node's scale moves, and a second meal mid-fade starts the fade afresh.
TEST_F(GameManagerFixture, WithLessMotionTheEatingEffectBrightensTheSnakeInPlace) {
    constexpr int kNodes = 3;
    engine::SceneObject& snake = MakeSnake(engine, kNodes);
    gm.player = snake.GetRef();
    auto visual = [&](int i) -> engine::Transform& { return *snake.GetTransform().GetChild(i)->GetChild(0); };
    auto tint = [&](int i) { return visual(i).Owner().GetComponent<engine::ModelRenderer>()->Tint(); };
    for (int i = 0; i < kNodes; ++i) visual(i).Owner().AddComponent<engine::ModelRenderer>();
    PlayerSettings::SetReducedMotion(1);

    gm.SnakeEatingEffect();
    engine.Advance(0.05f);
    for (int i = 0; i < kNodes; ++i) EXPECT_GT(tint(i).r, 1.1f) << "node " << i << " brightens at once";
    // Sampled 0.05 s into the fade and kept as the reference for the second meal. The last node is
    // used because a start staggered by node would leave it unchanged at this point.
    const float early = tint(kNodes - 1).r;
    engine.Advance(0.1f);
    EXPECT_LT(tint(kNodes - 1).r, early) << "and fades back";
    gm.SnakeEatingEffect();
    engine.Advance(0.05f);
    // Again 0.05 s after a meal, so the tint must match the first sample. Had the old fade simply
    // gone on, it would be 0.2 s old and darker.
    EXPECT_NEAR(tint(0).r, early, 0.01f) << "a second meal starts the fade again";
    for (int frame = 0; frame < 10; ++frame) {
        engine.Advance(0.05f);
        for (int i = 0; i < kNodes; ++i) EXPECT_EQ(visual(i).LocalScale(), glm::vec3(1.0f)) << "node " << i;
    }
    for (int i = 0; i < kNodes; ++i) EXPECT_EQ(tint(i), glm::vec4(1.0f)) << "node " << i;
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}
