/*
 * Measures how long an object lives when a component is to destroy it after a delay:
 * DestroyDelayedGeneric uses its own duration, DestroyDelayed the aliveDuration of a ScoreText on
 * the same object. The timing tests build an object and let GameSecondsUntilGone run frames until
 * it disappears.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/items/DestroyDelayed.h"
#include "game/items/DestroyDelayedGeneric.h"
#include "game/score/ScoreText.h"

using engine::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DestroyDelayedFixture : ::testing::Test {
    engine::Engine engine;

    // Frames of game time until the object is gone, pausing for `pausedFrames` first.
    double GameSecondsUntilGone(SceneObject& object, int pausedFrames) {
        // The object may be destroyed in the loop below, so this Ref is what gets asked
        // afterwards; it turns false when the object is gone.
        engine::Ref<SceneObject> ref = object.GetRef();
        engine.Advance(kFrame);  // the first frame starts the wait
        const double start = engine.GetTime().time;
        engine.SetTimeScale(0.0f);
        for (int i = 0; i < pausedFrames; ++i) engine.Advance(kFrame);
        engine.SetTimeScale(1.0f);
        while (ref && engine.GetTime().time - start < 30.0) engine.Advance(kFrame);
        // -1 means still there after 30 s of game time, which also fails the lower bound in the
        // timing tests.
        return ref ? -1.0 : engine.GetTime().time - start;
    }
};

}  // namespace

TEST_F(DestroyDelayedFixture, GenericDestroysAfterItsOwnDurationOfGameTime) {
    struct Case {
        float duration;
        int pausedFrames;
    };
    for (const Case c : {Case{1.0f, 0}, {0.5f, 0}, {0.5f, 120}, {2.25f, 30}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " paused " << c.pausedFrames);
        SceneObject& object = engine.CreateObject("HitEffect");
        object.AddComponent<DestroyDelayedGeneric>().duration = c.duration;
        const double lived = GameSecondsUntilGone(object, c.pausedFrames);
        // For 0.5 s with 120 paused frames, the pause alone lasts 2 s, yet lived must fall between
        // 0.5 and about 0.517.
        EXPECT_GE(lived, c.duration - 1e-4);
        EXPECT_LE(lived, c.duration + kFrame + 1e-4);
    }
}

TEST_F(DestroyDelayedFixture, DefaultGenericDurationIsOneSecond) {
    SceneObject& object = engine.CreateObject("HitEffect");
    EXPECT_EQ(object.AddComponent<DestroyDelayedGeneric>().duration, 1.0f);
}

TEST_F(DestroyDelayedFixture, ScoreTextLivesForItsAliveDuration) {
    for (float alive : {0.6f, 1.5f}) {
        SCOPED_TRACE(alive);
        // The duration is captured by value, so the builder carries its own copy into Clone.
        engine::Template text{"ScoreText", [alive](SceneObject& root) {
                                  root.AddComponent<ScoreText>().aliveDuration = alive;
                                  root.AddComponent<DestroyDelayed>();
                              }};
        SceneObject& object = engine.Clone(text);
        const double lived = GameSecondsUntilGone(object, 45);
        EXPECT_GE(lived, alive - 1e-4);
        EXPECT_LE(lived, alive + kFrame + 1e-4);
    }
}

TEST_F(DestroyDelayedFixture, WithoutAScoreTextTheObjectStaysAndTheErrorSaysWhy) {
    engine::ScopedLogCapture log;
    SceneObject& object = engine.CreateObject("Lonely");
    object.AddComponent<DestroyDelayed>();
    // Here the object is expected to outlast the full 30 s.
    EXPECT_EQ(GameSecondsUntilGone(object, 0), -1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DestroyDelayed on 'Lonely' needs a ScoreText"));
}
