/*
 * Checks the floating score text: it rises and grows over its lifetime while its colour fades to
 * zero in the second half. The fixture clones the text from a template and advances the engine in
 * fixed frames, so each expected value follows from the elapsed time. Later tests change the
 * lifetime, the tween update kind, or destroy the text midway.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "game/score/ScoreText.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr glm::vec3 kStart{1.0f, 2.0f, 5.0f};
constexpr glm::vec4 kStartColor{1.0f, 0.8f, 0.2f, 1.0f};

struct ScoreTextFixture : ::testing::Test {
    engine::Engine engine;
    float aliveDuration = 0.6f;
    // The builder captures the fixture and reads aliveDuration when it runs, so a test can change
    // the lifetime as long as it does so before calling Make.
    engine::Template text{"ScoreText", [this](engine::SceneObject& root) {
                              root.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
                              ScoreText& scoreText = root.AddComponent<ScoreText>();
                              scoreText.aliveDuration = aliveDuration;
                              scoreText.textColor = kStartColor;
                          }};

    ScoreText& Make() {
        return *engine.Clone(text, kStart, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).GetComponent<ScoreText>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Advance(kFrame);
    }
};

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

}  // namespace

TEST_F(ScoreTextFixture, RisesAndGrowsThenFadesInTheSecondHalf) {
    ScoreText& scoreText = Make();
    engine::Transform& transform = scoreText.GetTransform();

    Frames(14);  // 0.28 s: rising and growing, not yet fading
    // At 0.28 s of 0.6 s the eased share is 1 - (1 - 0.467)^2, about 0.716, so the text is about
    // 0.286 above its start and its scale is about 0.858.
    const float eased = engine::EaseValue(engine::Ease::OutQuad, 0.28f / 0.6f);
    EXPECT_NEAR(transform.Position().y, kStart.y + 0.4f * eased, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().x, 0.5f + 0.5f * eased, 1e-4f);
    ExpectNear(scoreText.textColor, kStartColor);

    Frames(9);  // 0.46 s: the fade, linear, is 0.16 s into its 0.3 s
    const float fade = 0.16f / 0.3f;
    // All four components shrink together, not just alpha; about 0.467 of the start colour is
    // left.
    ExpectNear(scoreText.textColor, kStartColor * (1.0f - fade), 1e-3f);

    Frames(7);  // 0.6 s: all three are done
    EXPECT_NEAR(transform.Position().x, kStart.x, 1e-5f);
    EXPECT_NEAR(transform.Position().y, kStart.y + 0.4f, 1e-4f);
    EXPECT_NEAR(transform.Position().z, kStart.z, 1e-5f);
    EXPECT_NEAR(transform.LocalScale().y, 1.0f, 1e-5f);
    ExpectNear(scoreText.textColor, glm::vec4(0.0f));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(ScoreTextFixture, ATemplateLifetimeStretchesEveryTween) {
    aliveDuration = 1.0f;
    ScoreText& scoreText = Make();

    Frames(30);  // 0.6 s of 1.0 s
    // A lifetime of 0.6 s would be finished by now, so being short of the end values proves that
    // the tweens took the longer one.
    EXPECT_LT(scoreText.GetTransform().Position().y, kStart.y + 0.4f - 1e-3f);
    EXPECT_LT(scoreText.GetTransform().LocalScale().x, 1.0f - 1e-3f);
    EXPECT_GT(scoreText.textColor.a, 0.5f);

    Frames(20);
    EXPECT_NEAR(scoreText.GetTransform().Position().y, kStart.y + 0.4f, 1e-4f);
    ExpectNear(scoreText.textColor, glm::vec4(0.0f));
}

TEST_F(ScoreTextFixture, EndsInPlaceWhenTweensRunInPhysicsSteps) {
    // Set before Make, so the update kind is already in force when the text starts its tweens.
    engine.Tweens().SetDefaultUpdateKind(engine::TweenUpdateKind::PhysicsStep);
    ScoreText& scoreText = Make();
    Frames(40);
    EXPECT_NEAR(scoreText.GetTransform().Position().y, kStart.y + 0.4f, 1e-4f);
    EXPECT_NEAR(scoreText.GetTransform().LocalScale().z, 1.0f, 1e-5f);
    ExpectNear(scoreText.textColor, glm::vec4(0.0f));
}

TEST_F(ScoreTextFixture, ATextDestroyedWhileFloatingTakesItsTweensWithIt) {
    ScoreText& scoreText = Make();
    // At 0.4 s the tweens still have 0.2 s to run. After the two frames that follow the
    // destruction they would not have ended by themselves, so a count of zero means they were
    // removed.
    Frames(20);
    ASSERT_GT(engine.Tweens().ActiveCount(), 0u);
    engine.Destroy(scoreText.Owner());
    Frames(2);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}
