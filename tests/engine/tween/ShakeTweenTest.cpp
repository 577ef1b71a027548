/*
 * Drives a single ShakeTween by hand and looks at how far it moves a vector from its resting
 * value. Make puts the value back on the origin and sets the tween up afresh, then a test either
 * steps through time or jumps with Goto and reads the offset. The checks cover the return to the
 * exact starting value, the limits set by strength and fading, the number of moves, and the
 * repeatability given by the seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/ShakeTween.h"

namespace engine {
namespace {

class Shake : public ::testing::Test {
protected:
    // The value is reset before Setup so that a second Make in the same test starts from the same
    // place as the first.
    void Make(float duration, const ShakeSettings& settings) {
        value = origin;
        tween.Setup([this] { return value; }, [this](const glm::vec3& v) { value = v; }, duration, settings);
    }

    // The offsets from `origin` at `count` even steps through the shake.
    std::vector<glm::vec3> Sample(float duration, int count) {
        std::vector<glm::vec3> offsets;
        for (int i = 1; i <= count; ++i) {
            // Dividing by count + 1 leaves out both ends: 99 samples of a 1 s shake fall at 0.01
            // to 0.99, so the tween is not completed by sampling.
            tween.Goto(duration * static_cast<float>(i) / static_cast<float>(count + 1));
            offsets.push_back(value - origin);
        }
        return offsets;
    }

    const glm::vec3 origin{1.0f, 2.0f, 3.0f};
    glm::vec3 value = origin;
    ShakeTween tween;
};

// A short, strong shake: 0.2 s, strength 0.9, vibrato 20, randomness 90.
const ShakeSettings kShortShake{glm::vec3(0.9f), 20, 90.0f, true, 7};

TEST_F(Shake, EndsExactlyOnTheOriginalValue) {
    Make(0.2f, kShortShake);
    // Steps of 0.013 s do not divide 0.2 s, so the sixteenth step overshoots the end. The limit of
    // 30 stops the loop if the tween fails to finish.
    for (int i = 0; i < 30 && tween.IsActive(); ++i) tween.Step(0.013f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, origin);
}

TEST_F(Shake, KillCompletingPutsTheOriginalValueBack) {
    Make(0.2f, kShortShake);
    tween.Step(0.07f);
    EXPECT_NE(value, origin);
    tween.Kill(true);
    EXPECT_EQ(value, origin);
}

TEST_F(Shake, ShakesAroundTheValueFoundWhenTheDelayEnds) {
    Make(0.2f, kShortShake);
    tween.SetDelay(0.1f);
    tween.Step(0.05f);
    // Only 0.05 s of the 0.1 s delay has passed, so the shake must take this as its centre and not
    // the value present at Setup.
    value = glm::vec3(5.0f);
    tween.Step(0.1f);
    // The step ends 0.05 s into the shake; 0.91 is the strength of 0.9 plus a little slack.
    EXPECT_LT(glm::length(value - glm::vec3(5.0f)), 0.91f);
    tween.Step(1.0f);
    EXPECT_EQ(value, glm::vec3(5.0f));
}

TEST_F(Shake, StaysWithinTheStrengthOfEachAxis) {
    const glm::vec3 strength(0.5f, 0.1f, 0.0f);
    Make(1.0f, ShakeSettings{strength, 30, 180.0f, false, 3});
    float largestX = 0.0f;
    for (const glm::vec3& offset : Sample(1.0f, 200)) {
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        largestX = std::max(largestX, std::abs(offset.x));
    }
    // Guards against a shake that passes the upper limits by hardly moving.
    EXPECT_GT(largestX, 0.5f * strength.x);
}

TEST_F(Shake, FadeOutShrinksTheOffsetsToNothing) {
    const int moves = 20;
    Make(1.0f, ShakeSettings{glm::vec3(1.0f), moves, 90.0f, true, 11});
    const int count = 99;
    const std::vector<glm::vec3> offsets = Sample(1.0f, count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
        // The strength drops once per move, so between two waypoints the offset may lag by one
        // move's share: at t = 0.5 the limit is 0.5 + 1/20 = 0.55.
        EXPECT_LE(glm::length(offsets[i]), 1.0f - t + 1.0f / moves + 1e-5f) << "at " << t;
    }
}

TEST_F(Shake, WithoutFadeOutTheLateMovesAreAsStrongAsTheFirst) {
    Make(1.0f, ShakeSettings{glm::vec3(1.0f), 10, 90.0f, false, 11});
    tween.Goto(0.8f);  // on the eighth waypoint
    // With fading on, the length here would be near 0.2.
    EXPECT_NEAR(glm::length(value - origin), 1.0f, 1e-4f);
}

TEST_F(Shake, VibratoSetsTheMovesAndZeroRandomnessShakesAlongOneLine) {
    // 0.2 s at 20 moves a second: out to three waypoints and back, each the
    // opposite of the one before, fading by a quarter each time.
    Make(0.2f, ShakeSettings{glm::vec3(0.9f), 20, 0.0f, true, 5});
    std::vector<glm::vec3> waypoints;
    for (float at : {0.05f, 0.1f, 0.15f}) {
        tween.Goto(at);
        waypoints.push_back(value - origin);
    }
    const glm::vec3 line = glm::normalize(waypoints[0]);
    // Four moves of 0.05 s, the last one returning to the centre: 0.9 * 0.75, 0.9 * 0.5 and 0.9 *
    // 0.25, with the sign flipping along the first direction.
    const float expected[] = {0.675f, -0.45f, 0.225f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::dot(waypoints[i], line), expected[i], 1e-4f) << i;
        // A zero cross product means the waypoint has no part off that line.
        EXPECT_NEAR(glm::length(glm::cross(waypoints[i], line)), 0.0f, 1e-4f) << i;
    }
}

TEST_F(Shake, AnAbsurdVibratoIsCappedWithAWarning) {
    ScopedLogCapture log;
    // Uncapped, this asks for 2e10 moves, more than a 32-bit int can count. The log capture has to
    // exist before Make because the warning is already expected before the first Step.
    Make(10.0f, ShakeSettings{glm::vec3(1.0f), 2000000000, 90.0f, true, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "vibrato 2000000000"));
    tween.Step(20.0f);
    EXPECT_EQ(value, origin);
}

TEST_F(Shake, TheSeedDecidesTheShake) {
    Make(0.5f, ShakeSettings{glm::vec3(1.0f), 20, 90.0f, true, 42});
    const std::vector<glm::vec3> first = Sample(0.5f, 20);
    Make(0.5f, ShakeSettings{glm::vec3(1.0f), 20, 90.0f, true, 42});
    EXPECT_EQ(Sample(0.5f, 20), first);
    Make(0.5f, ShakeSettings{glm::vec3(1.0f), 20, 90.0f, true, 43});
    EXPECT_NE(Sample(0.5f, 20), first);
}

}  // namespace
}  // namespace engine
