#include <gtest/gtest.h>

#include "SpawnerEventRecorder.h"
#include "SpawnerTestWorld.h"

using engine::SceneObject;

namespace {

struct FruitItem : SpawnerTestWorld {
    SpawnerEventRecorder& recorder = engine.CreateObject("Recorder").AddComponent<SpawnerEventRecorder>();
    // A stand-in for the snake's head: a rigid body with a solid sphere.
    SceneObject& eater = MakeEater();

    FruitItem() {
        recorder.Listen(game);
        // No replacement fruit: these tests watch one fruit at a time.
        engine.Destroy(spawnerObject);
        Frames(1);
    }

    SceneObject& MakeEater() {
        SceneObject& object = engine.CreateObject("SnakeHead");
        object.AddComponent<engine::RigidBody>();
        object.AddComponent<engine::SphereCollider>(0.1f);
        object.GetTransform().SetPosition({50.0f, 50.0f, 5.78f});
        return object;
    }
    SceneObject& HandOut(const glm::vec3& at) {
        SceneObject& fruit = pool.GetPooledObject(fruitTemplate, at, glm::quat(1, 0, 0, 0));
        fruit.GetTransform().SetParent(&pickupsParentObject.GetTransform(), true);
        return fruit;
    }
    void EatAt(const glm::vec3& at) {
        eater.GetTransform().SetPosition(at);
        Frames(2);  // at least one physics step
        eater.GetTransform().SetPosition({50.0f, 50.0f, 5.78f});
    }
    glm::vec3 ScaleOf(const SceneObject& fruit) const { return fruit.GetTransform().LocalScale(); }
};

}  // namespace

TEST_F(FruitItem, EatenWhilePlayingGoesBackThenRaisesTheEventOnce) {
    const glm::vec3 at{0.6f, -0.9f, 5.78f};
    SceneObject& fruit = HandOut(at);
    Frames(1);
    recorder.watched = &fruit;

    EatAt(at);
    Frames(5);

    ASSERT_EQ(recorder.fruitsEaten.size(), 1u);
    EXPECT_EQ(recorder.fruitsEaten[0].score, 10);
    EXPECT_FLOAT_EQ(recorder.fruitsEaten[0].position.x, at.x);
    EXPECT_FLOAT_EQ(recorder.fruitsEaten[0].position.y, at.y);
    EXPECT_FLOAT_EQ(recorder.fruitsEaten[0].position.z, at.z);
    // The fruit was already back in the pool when the listeners ran.
    EXPECT_EQ(recorder.watchedActive, std::vector<bool>{false});
    EXPECT_EQ(vibrations, std::vector<int>{150});
    EXPECT_EQ(fruit.GetTransform().Parent(), nullptr);
}

TEST_F(FruitItem, EditorScoreIsPassedOn) {
    SceneObject& fruit = HandOut({0.0f, 0.0f, 5.78f});
    fruit.GetComponent<Fruit>()->scoreAddition = 25;
    EatAt({0.0f, 0.0f, 5.78f});
    ASSERT_EQ(recorder.fruitsEaten.size(), 1u);
    EXPECT_EQ(recorder.fruitsEaten[0].score, 25);
}

TEST_F(FruitItem, IgnoredUnlessPlaying) {
    for (GameState state : {GameState::MainMenu, GameState::Paused, GameState::GameOver}) {
        SCOPED_TRACE(ToString(state));
        game.gameState = state;
        SceneObject& fruit = HandOut({0.0f, 0.0f, 5.78f});
        EatAt({0.0f, 0.0f, 5.78f});
        EXPECT_TRUE(recorder.fruitsEaten.empty());
        EXPECT_TRUE(vibrations.empty());
        EXPECT_TRUE(fruit.ActiveSelf());
        pool.DestroyObjectWithPooledChildren(fruit);
        Frames(2);
    }
}

TEST_F(FruitItem, PopsInFromNothingAfterATenthOfASecond) {
    SceneObject& fruit = HandOut({0.0f, 0.0f, 5.78f});
    // The pool runs the activation hook after this frame's updates.
    Frames(1);
    EXPECT_EQ(ScaleOf(fruit), glm::vec3(0.0f));
    Frames(5);  // 0.083 s: still in the delay
    EXPECT_EQ(ScaleOf(fruit), glm::vec3(0.0f));
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, ScaleOf(fruit).x);
    }
    // The ease overshoots the original scale before settling on it.
    EXPECT_GT(largest, kFruitScale.x);
    EXPECT_EQ(ScaleOf(fruit), kFruitScale);
}

TEST_F(FruitItem, EatenDuringThePopInStartsItAgainWhenHandedOutAgain) {
    SceneObject& fruit = HandOut({0.0f, 0.0f, 5.78f});
    Frames(15);  // 0.25 s: growing
    const float midway = ScaleOf(fruit).x;
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, kFruitScale.x);

    EatAt({0.0f, 0.0f, 5.78f});
    ASSERT_EQ(recorder.fruitsEaten.size(), 1u);
    Frames(3);  // the deactivation hook kills the pop-in where it stood
    const glm::vec3 stopped = ScaleOf(fruit);
    Frames(60);
    EXPECT_EQ(ScaleOf(fruit), stopped);

    // Free again: the same clone comes back and grows from 0 to its own scale.
    SceneObject& again = HandOut({0.9f, 0.0f, 5.78f});
    ASSERT_EQ(&again, &fruit);
    Frames(1);
    EXPECT_EQ(ScaleOf(fruit), glm::vec3(0.0f));
    Frames(60);
    EXPECT_EQ(ScaleOf(fruit), kFruitScale);
}
