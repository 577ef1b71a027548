/*
 * Tests the life of a pooled bomb: it expires after a wait in game time, ends the game when
 * touched during play, goes back to the pool on game over and pulses while live. HandOut takes a
 * bomb from the pool, Frames moves time on, and Touch puts a parked collider on top of the bomb
 * for a moment. The recorder counts the game's events, so a test can tell an expiry, which counts
 * as a depletion, from a bomb that was touched or given back.
 */
#include <gtest/gtest.h>

#include "SpawnerEventRecorder.h"
#include "SpawnerTestWorld.h"
#include "engine/base/Log.h"

using engine::SceneObject;

namespace {

struct BombItem : SpawnerTestWorld {
    SpawnerEventRecorder& recorder = engine.CreateObject("Recorder").AddComponent<SpawnerEventRecorder>();
    SceneObject& intruder = MakeIntruder();

    BombItem() {
        recorder.Listen(game);
        // The tests hand out their own bombs, so the world's spawner is removed before the first
        // one, with a frame for the removal.
        engine.Destroy(spawnerObject);
        Frames(1);
    }

    SceneObject& MakeIntruder() {
        SceneObject& object = engine.CreateObject("SnakeHead");
        object.AddComponent<engine::RigidBody>();
        object.AddComponent<engine::SphereCollider>(0.1f);
        // Parked 50 units off in x and y, far from the bombs near the origin, so there is no
        // contact until Touch moves it.
        object.GetTransform().SetPosition({50.0f, 50.0f, 5.78f});
        return object;
    }
    SceneObject& HandOut(const glm::vec3& at = {0.0f, 0.0f, 5.78f}) {
        SceneObject& bomb = pool.GetPooledObject(bombTemplate, at, glm::quat(1, 0, 0, 0));
        bomb.GetTransform().SetParent(&pickupsParentObject.GetTransform(), true);
        return bomb;
    }
    void Touch(const SceneObject& bomb) {
        intruder.GetTransform().SetPosition(bomb.GetTransform().Position());
        Frames(2);  // at least one physics step
        intruder.GetTransform().SetPosition({50.0f, 50.0f, 5.78f});
    }
    static glm::vec3 VisualScale(const SceneObject& bomb) { return bomb.GetTransform().GetChild(0)->LocalScale(); }
};

}  // namespace

TEST_F(BombItem, ExpiresOnceWithinItsLifetimeOfGameTime) {
    struct Case {
        float minimum, maximum;
        int pausedFrames;
    };
    for (const Case c : {Case{3.0f, 11.0f, 0}, {2.0f, 2.0f, 0}, {2.0f, 2.0f, 90}, {0.5f, 1.0f, 30}}) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " paused " << c.pausedFrames);
        SceneObject& bomb = HandOut();
        Bomb& behaviour = *bomb.GetComponent<Bomb>();
        // The limits must be set before the next frame, because the wait is started there.
        behaviour.Minimum = c.minimum;
        behaviour.Maximum = c.maximum;
        recorder.bombsDepleted = 0;
        Frames(1);  // the pool runs the activation hook: the lifetime starts now
        const double start = engine.GetTime().time;
        engine.SetTimeScale(0.0f);
        // Game time stands still here, so 90 paused frames must not shorten the fixed 2 s wait.
        Frames(c.pausedFrames);
        engine.SetTimeScale(1.0f);
        while (bomb.ActiveSelf() && engine.GetTime().time - start < 20.0) Frames(1);
        const double lived = engine.GetTime().time - start;
        EXPECT_GE(lived, c.minimum - 1e-4);
        // Expiry is noticed on a frame, so it may come up to one frame late.
        EXPECT_LE(lived, c.maximum + kFrame + 1e-4);
        EXPECT_EQ(recorder.bombsDepleted, 1);
        EXPECT_EQ(bomb.GetTransform().Parent(), nullptr);
        Frames(600);
        EXPECT_EQ(recorder.bombsDepleted, 1);
        EXPECT_EQ(recorder.gameOvers, 0);
    }
}

TEST_F(BombItem, TouchedWhilePlayingEndsTheGameOnceAndNeverExpires) {
    engine::ScopedLogCapture log;
    SceneObject& bomb = HandOut();
    Frames(1);
    Touch(bomb);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bomb collided with SnakeHead"));
    EXPECT_EQ(recorder.gameOvers, 1);
    EXPECT_EQ(vibrations, std::vector<int>{150});
    EXPECT_FALSE(bomb.ActiveSelf());
    // These 720 frames give a wait that the touch failed to cancel time to show up as a depletion.
    Frames(60 * 12);
    EXPECT_EQ(recorder.bombsDepleted, 0);
    EXPECT_EQ(recorder.gameOvers, 1);
}

TEST_F(BombItem, IgnoredUnlessPlaying) {
    for (GameState state : {GameState::MainMenu, GameState::Paused, GameState::GameOver}) {
        SCOPED_TRACE(ToString(state));
        engine::ScopedLogCapture log;
        game.gameState = state;
        SceneObject& bomb = HandOut();
        Frames(1);
        Touch(bomb);
        EXPECT_FALSE(log.Contains("bomb collided with"));
        EXPECT_EQ(recorder.gameOvers, 0);
        EXPECT_TRUE(vibrations.empty());
        EXPECT_TRUE(bomb.ActiveSelf());
        pool.DestroyObjectWithPooledChildren(bomb);
        Frames(2);
    }
}

TEST_F(BombItem, GameOverGivesBackEveryLiveBombWithoutDepletion) {
    std::vector<SceneObject*> bombs{&HandOut({-1.0f, 0.0f, 5.78f}), &HandOut({0.0f, 0.0f, 5.78f}),
                                    &HandOut({1.0f, 0.0f, 5.78f})};
    Frames(20);  // every bomb live and pulsing
    game.GameOverEvent.Raise();
    // No frame runs between the raise and these checks: the bombs go back inside the raise itself.
    for (SceneObject* bomb : bombs) EXPECT_FALSE(bomb->ActiveSelf());
    EXPECT_EQ(pickupsParentObject.GetTransform().ChildCount(), 0u);
    Frames(60 * 12);
    EXPECT_EQ(recorder.bombsDepleted, 0);
    for (SceneObject* bomb : bombs) EXPECT_EQ(VisualScale(*bomb), kBombVisualScale);
}

TEST_F(BombItem, PulsesFromItsOriginalScaleEachTimeItIsHandedOut) {
    SceneObject& bomb = HandOut();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frames(1);
        float smallest = 10.0f, largest = 0.0f;
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            smallest = std::min(smallest, VisualScale(bomb).x);
            largest = std::max(largest, VisualScale(bomb).x);
        }
        EXPECT_GE(smallest, kBombVisualScale.x - 1e-5f);
        EXPECT_NEAR(largest, kBombVisualScale.x + 0.1f, 0.02f);
        // Give it back mid-pulse, then hand the same clone out again.
        Frames(5);
        pool.DestroyObjectWithPooledChildren(bomb);
        Frames(2);
        // The scale must be restored although the pulse was cut short; a later pulse based on a
        // swollen size would drift upwards with each reuse.
        EXPECT_EQ(VisualScale(bomb), kBombVisualScale);
        // This call also makes the bomb live for the next round. It must return the same clone, or
        // the second round would say nothing about reuse.
        ASSERT_EQ(&HandOut(), &bomb);
    }
}
