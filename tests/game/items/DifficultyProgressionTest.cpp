/*
 * Checks how eating fruit makes the game harder: the snake's step interval shrinks at set fruit
 * counts, bomb waves grow, and each wave waits for a timer and for the bombs of the last one. The
 * fixture plays the rest of the game itself: Eat and Deplete raise GameManager events, Frames and
 * NextWave move time on, and the recorder lists the wave sizes requested. Speed and wave size
 * change inside the raise, while the waves themselves need frames and GameState::Playing.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "SpawnerEventRecorder.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"
#include "game/core/GameManager.h"
#include "game/items/DifficultyProgression.h"
#include "game/snake/PlayerController.h"

using engine::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Difficulty : ::testing::Test {
    engine::Engine engine;
    // Member order matters: Instance() needs the engine, the snake its template and the controller
    // the snake.
    GameManager& game = *GameManager::Instance();
    engine::Template snakeTemplate{"Snake", [](SceneObject& root) {
                                       root.SetTag("Player");
                                       for (const char* name : {"Head", "Node1", "Node2"}) {
                                           SceneObject& node = root.GetEngine().CreateObject(name, &root.GetScene());
                                           node.GetTransform().SetParent(&root.GetTransform(), false);
                                           node.AddComponent<engine::RigidBody>();
                                       }
                                       root.AddComponent<PlayerController>();
                                   }};
    SceneObject& snake = engine.Clone(snakeTemplate);
    PlayerController& controller = *snake.GetComponent<PlayerController>();
    DifficultyProgression& progression = MakeProgression();
    SpawnerEventRecorder& recorder = engine.CreateObject("Recorder").AddComponent<SpawnerEventRecorder>();

    Difficulty() {
        // The player is set before the commencing event, since the progression must have found the
        // snake's controller once that event is raised.
        game.player = snake.GetRef();
        recorder.Listen(game);
        engine.Advance(kFrame);
        game.GameCommencingEvent.Raise();
    }

    DifficultyProgression& MakeProgression() {
        auto& p = engine.CreateObject("Progression").AddComponent<DifficultyProgression>();
        p.difficultyFactor = {0.008f, 0.006f, 0.004f, 0.003f};
        return p;
    }
    void Eat(int count = 1) {
        for (int i = 0; i < count; ++i) game.FruitAteEvent.Raise(10, {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Advance(kFrame);
    }
    // Advances until a wave is requested or `seconds` of game time pass; the wave's size, or 0.
    int NextWave(double seconds) {
        const std::size_t before = recorder.bombRequests.size();
        // The limit is in game time, so the time scale must not be 0 here, or the loop may not
        // end. A result of 0 means that no wave came.
        const double end = engine.GetTime().time + seconds;
        while (recorder.bombRequests.size() == before && engine.GetTime().time < end) Frames(1);
        return recorder.bombRequests.size() == before ? 0 : recorder.bombRequests.back();
    }
    void Deplete(int count) {
        for (int i = 0; i < count; ++i) game.BombDepletedEvent.Raise();
    }
    // The entry each speed-up uses, by the number of fruits eaten.
    static int Stage(int n) { return n < 15 ? 0 : n < 25 ? 1 : n < 35 ? 2 : 3; }
};

}  // namespace

TEST_F(Difficulty, CommencingFindsTheSnakesController) {
    EXPECT_EQ(progression.playerController.Get(), &controller);
}

TEST_F(Difficulty, SpeedUpsEveryFewFruitsWithTheStageInEffect) {
    // Every 4 fruits (the default) the stage changes between speed-ups; every
    // 5 a speed-up falls on the first fruit of each stage (15, 25, 35), which
    // must already use the new stage's entry.
    for (int every : {4, 5}) {
        game.ResetEvent.Raise();
        progression.foodCountToIncreaseSpeed = every;
        // Far above the 0.02 floor: the 50 fruits take off 0.062 at most.
        controller.movementFrequency = 1.0f;
        for (int n = 1; n <= 50; ++n) {
            SCOPED_TRACE(testing::Message() << "every " << every << ", fruit " << n);
            const float before = controller.movementFrequency;
            Eat();
            const auto stage = static_cast<std::size_t>(Stage(n));
            // With every = 5, fruit 15 must take off 0.006 and not 0.008; with every = 4, fruit 12
            // is the last at 0.008 and fruit 16 the first at 0.006.
            const float expected = n % every == 0 ? progression.difficultyFactor[stage] : 0.0f;
            EXPECT_NEAR(before - controller.movementFrequency, expected, 1e-6f);
            EXPECT_EQ(progression.diffFactorIndex, Stage(n));
        }
    }
}

TEST_F(Difficulty, StepIntervalStopsAtTheFloor) {
    controller.movementFrequency = 0.03f;
    Eat(4);
    EXPECT_NEAR(controller.movementFrequency, 0.022f, 1e-6f);
    Eat(4);
    // 0.022 - 0.008 would be 0.014, so the result is held at 0.02.
    EXPECT_FLOAT_EQ(controller.movementFrequency, 0.02f);
    Eat(8);
    EXPECT_FLOAT_EQ(controller.movementFrequency, 0.02f);
}

TEST_F(Difficulty, MissingStageEntryIsReportedAndSkipsThatSpeedUp) {
    engine::ScopedLogCapture log;
    progression.difficultyFactor = {0.01f};
    controller.movementFrequency = 1.0f;
    Eat(16);
    // Fruits 4, 8 and 12 take off 0.01 each; fruit 16 falls in stage 1, which has no entry here.
    EXPECT_NEAR(controller.movementFrequency, 0.97f, 1e-6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DifficultyProgression on 'Progression' has no difficultyFactor entry 1"));
}

TEST_F(Difficulty, LargestWaveGrowsEverySevenFruits) {
    for (int n = 1; n <= 30; ++n) {
        Eat();
        // Whole-number division: 6 fruits give 1, 7 give 2 and 30 give 5.
        EXPECT_EQ(progression.bombCount, 1 + n / 7) << n;
    }
}

TEST_F(Difficulty, NoWaveBeforeTwoFruitsThenTheWaitBeginsInTheNextFrame) {
    game.gameState = GameState::Playing;
    EXPECT_EQ(NextWave(30.0), 0);
    Eat();
    EXPECT_EQ(NextWave(30.0), 0);
    EXPECT_EQ(progression.bombSpawnCounter, 0.0f);
    Eat();
    Frames(1);
    EXPECT_FLOAT_EQ(progression.bombSpawnCounter, kFrame);
}

TEST_F(Difficulty, WaveComesAfterAboutHalfTheDrawnWait) {
    game.gameState = GameState::Playing;
    Eat(2);
    // A copy of the generator yields the wait in advance without using up the engine's own number.
    // It has to be taken before the frame in which the progression draws, and the range must match
    // the progression's.
    engine::Random copy = engine.GetRandom();
    const float wait = copy.Range(3.0f, 11.0f);
    Frames(1);
    const double begun = engine.GetTime().time;
    EXPECT_FLOAT_EQ(progression.nextBombSpawnTime, static_cast<float>(begun) + wait);
    // Fewer than seven fruits: a wave of exactly one bomb.
    EXPECT_EQ(NextWave(12.0), 1);
    // A drawn wait of 6 s brings the wave after about 3 s, so even the longest, 11 s, ends well
    // inside the 12 s allowed above.
    EXPECT_NEAR(engine.GetTime().time - begun, wait / 2.0, kFrame);
    EXPECT_FALSE(progression.canSpawnBombs);
    EXPECT_EQ(progression.bombSpawnCounter, 0.0f);
}

TEST_F(Difficulty, TimerStandsStillUnlessPlaying) {
    Eat(2);
    for (GameState state : {GameState::MainMenu, GameState::Paused, GameState::GameOver}) {
        // Only the state is set, not the time scale, so game time runs on and NextWave can finish.
        game.gameState = state;
        EXPECT_EQ(NextWave(20.0), 0) << ToString(state);
        EXPECT_EQ(progression.bombSpawnCounter, 0.0f);
    }
    game.gameState = GameState::Playing;
    EXPECT_EQ(NextWave(12.0), 1);
}

TEST_F(Difficulty, NextWaveWaitsForEveryBombOfTheLastToExpire) {
    game.gameState = GameState::Playing;
    // Equal bounds leave nothing to chance in the wait; the wave sizes stay random.
    progression.minBombSpawnTime = progression.maxBombSpawnTime = 0.2f;
    Eat(14);  // waves of 1 to 3 bombs
    std::vector<int> sizes;
    int size = 0;
    // Smaller waves are depleted and the next one awaited until one of 3 comes. A wait without a
    // wave gives 0 and stops the test at the first ASSERT; the limit of 50 ends a run in which 3
    // doesn't turn up.
    while ((size = NextWave(1.0)) != 3) {
        ASSERT_GE(size, 1);
        ASSERT_LT(sizes.size(), 50u);
        sizes.push_back(size);
        EXPECT_EQ(progression.depletedCounter, size);
        Deplete(size);
    }
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](int s) { return s >= 1 && s <= 3; }));

    Deplete(2);
    EXPECT_FALSE(progression.canSpawnBombs);
    EXPECT_EQ(NextWave(20.0), 0);
    Deplete(1);
    EXPECT_TRUE(progression.canSpawnBombs);
    EXPECT_NE(NextWave(1.0), 0);
}

TEST_F(Difficulty, BombsGivenBackEarlyKeepWavesOffUntilReset) {
    game.gameState = GameState::Playing;
    progression.minBombSpawnTime = progression.maxBombSpawnTime = 0.2f;
    Eat(2);
    ASSERT_EQ(NextWave(1.0), 1);
    // The bomb went back at game over: no expiry, no new wave.
    EXPECT_EQ(NextWave(20.0), 0);
    game.ResetEvent.Raise();
    // The reset also cleared the fruit count, so two fruits are needed again.
    Eat(2);
    EXPECT_EQ(NextWave(1.0), 1);
}

TEST_F(Difficulty, ResetStartsTheNextGameFromTheFirstStage) {
    game.gameState = GameState::Playing;
    Eat(40);
    // Six seconds outlast half of the longest wait, 5.5 s, so a wave has come and canSpawnBombs is
    // false before the reset.
    Frames(60 * 6);
    game.ResetEvent.Raise();
    EXPECT_EQ(progression.fruitAteCount, 0);
    EXPECT_EQ(progression.bombSpawnCounter, 0.0f);
    EXPECT_TRUE(progression.canSpawnBombs);
    EXPECT_EQ(progression.bombCount, 1);
    EXPECT_EQ(progression.diffFactorIndex, 0);

    controller.movementFrequency = 1.0f;
    for (int n = 1; n <= 12; ++n) {
        const float before = controller.movementFrequency;
        Eat();
        // 0.008 is the first stage's entry; the 40 fruits before the reset had reached the last
        // stage's 0.003.
        EXPECT_NEAR(before - controller.movementFrequency, n % 4 == 0 ? 0.008f : 0.0f, 1e-6f) << n;
    }
}
