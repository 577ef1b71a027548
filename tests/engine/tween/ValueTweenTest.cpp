/*
 * Drives a ValueTween by hand with Step, Goto and Kill and compares the property it moves with
 * numbers worked out from the elapsed time. Setup gives the tween a getter, which supplies the
 * start value, and a setter, which receives the new ones; both work on plain variables here.
 * Settings such as delay, loops and ease are made after Setup and before the first Step. Derived
 * fixtures add a table of loop cases and a log of callbacks, and the last tests tween a quaternion
 * and a colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// A float property that counts its writes, and a tween on it driven by hand.
class FloatTween : public ::testing::Test {
protected:
    // May be called again on a used tween, running or finished, to set it up afresh; the loop
    // tests rely on that.
    void Make(float end, float duration) {
        tween.Setup([this] { return value; },
                    [this](const float& v) {
                        value = v;
                        ++writes;
                    },
                    end, duration);
    }

    float value = 0.0f;
    int writes = 0;
    ValueTween<float> tween;
};

TEST_F(FloatTween, ReadsItsStartWhenTheDelayEndsAndCarriesTheRestOfTheStep) {
    Make(10.0f, 1.0f);
    tween.SetDelay(0.5f);
    tween.Step(0.25f);
    EXPECT_EQ(writes, 0);
    value = 4.0f;  // moved by someone else while the tween waits
    // Only 0.25 s of this step is left after the delay, and the start is read now, so the result
    // is 4 + 6 * 0.25. Elapsed counts the delay as well.
    tween.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.5f);  // 0.25 s into 4 -> 10
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
}

TEST_F(FloatTween, FromIsWrittenAtOnceAndUsedInsteadOfTheGetter) {
    value = 7.0f;
    Make(10.0f, 1.0f);
    tween.SetDelay(1.0f);
    tween.SetFrom(2.0f);
    EXPECT_EQ(value, 2.0f);
    // This write must have no effect on the tween: half a second after the delay it stands at 2 +
    // 8 * 0.5 = 6, counted from the given start.
    value = 3.0f;
    tween.Step(1.5f);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(FloatTween, RelativeEndIsStartPlusValue) {
    value = 3.0f;
    Make(2.0f, 1.0f);
    tween.SetRelative(true);
    tween.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    tween.Step(0.5f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(FloatTween, SnappingWritesWholeNumbers) {
    Make(10.0f, 1.0f);
    tween.SetSnapping(true);
    tween.Step(0.26f);
    EXPECT_EQ(value, 3.0f);
    // Rounding applies to what is written, not to the progress: 0.56 s gives 5.6, which becomes 6.
    tween.Step(0.3f);
    EXPECT_EQ(value, 6.0f);
}

TEST_F(FloatTween, AWholeNumberOfFixedStepsFinishesOnTheLastStep) {
    Make(1.0f, 0.2f);
    int steps = 0;
    // Ten additions of 0.02f need not sum to exactly 0.2f, so the tween has to absorb the rounding
    // error instead of needing an eleventh step. The limit of 20 keeps a failure from looping
    // forever.
    while (tween.IsActive() && steps < 20) {
        tween.Step(0.02f);
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(FloatTween, EaseShapesTheValue) {
    Make(10.0f, 1.0f);
    tween.SetEase(Ease::InQuad);
    tween.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(FloatTween, ZeroDurationFinishesOnTheFirstStep) {
    Make(10.0f, 0.0f);
    tween.Step(0.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(FloatTween, PausedTweenDoesNotMove) {
    Make(10.0f, 1.0f);
    tween.Pause();
    tween.Step(0.5f);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    tween.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(FloatTween, AStepOfCountlessPassesEndsWithoutPlayingEachOne) {
    Make(10.0f, 1e-20f);
    tween.SetLoops(-1, LoopType::Yoyo);
    // About 1e23 passes fit into this step, more than a 64-bit integer can count, so neither a
    // loop over passes nor a plain integer pass number would do.
    tween.Step(1000.0f);
    EXPECT_TRUE(tween.IsActive());
    Make(10.0f, 0.001f);
    tween.SetLoops(2000000001, LoopType::Yoyo);
    // Roughly a million of the two billion passes are over here, so Kill has to work out the last
    // pass from the count alone.
    tween.Step(1000.0f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);  // an odd count ends on the end
}

TEST_F(FloatTween, GotoIntoALaterPassOfALongLoop) {
    Make(10.0f, 1.0f);
    tween.SetLoops(1000001, LoopType::Yoyo);
    // Passes count from 0, so even ones run forward in a yoyo. Time 3.75 is 0.75 into odd pass 3,
    // which gives 10 * (1 - 0.75) = 2.5 as well.
    tween.Goto(1000.25f);  // pass 1000, going forward
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    tween.Goto(3.75f);  // back to pass 3, going backward
    EXPECT_NEAR(value, 2.5f, 1e-3f);
}

// One row of the loop table, for passes of 1 s from 0 to 10. A negative `loops` means endless, and
// `active` tells whether the tween still runs after `time` seconds.
struct LoopCase {
    int loops;
    LoopType type;
    float time;
    float expected;
    bool active;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << (c.loops < 0 ? std::string("endless") : std::to_string(c.loops))
         << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " loops after " << c.time << " s";
}

class FloatTweenLoops : public FloatTween, public ::testing::WithParamInterface<LoopCase> {};

// One big step must land where many small ones do: the overshoot of a pass
// is carried into the next.
TEST_P(FloatTweenLoops, OneStepAndQuarterStepsAgree) {
    const LoopCase& c = GetParam();
    for (bool quarters : {false, true}) {
        // The tween takes its start from the property, so the value left by the previous round has
        // to be cleared first.
        value = 0.0f;
        Make(10.0f, 1.0f);
        tween.SetLoops(c.loops, c.type);
        if (quarters) {
            // Quarters are exact in binary, so the steps add up to precisely `c.time`. In the 9 s
            // cases the steps after the finish must change nothing.
            for (float t = 0.0f; t < c.time; t += 0.25f) tween.Step(0.25f);
        } else {
            tween.Step(c.time);
        }
        EXPECT_NEAR(value, c.expected, 1e-4f) << (quarters ? "quarter steps" : "one step");
        EXPECT_EQ(tween.IsActive(), c.active);
    }
}

// For example, 41.25 s of an endless yoyo is 0.25 into odd pass 41, on the way back from 10, hence
// 7.5; with Restart the same time gives 2.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, FloatTweenLoops,
    ::testing::Values(LoopCase{3, LoopType::Restart, 1.25f, 2.5f, true},
                      LoopCase{3, LoopType::Restart, 2.5f, 5.0f, true},
                      LoopCase{3, LoopType::Restart, 9.0f, 10.0f, false},
                      LoopCase{2, LoopType::Yoyo, 1.25f, 7.5f, true},
                      LoopCase{2, LoopType::Yoyo, 9.0f, 0.0f, false},  // even count ends on the start
                      LoopCase{3, LoopType::Yoyo, 2.25f, 2.5f, true},
                      LoopCase{3, LoopType::Yoyo, 9.0f, 10.0f, false},
                      LoopCase{-1, LoopType::Yoyo, 41.25f, 7.5f, true},
                      LoopCase{-1, LoopType::Restart, 41.25f, 2.5f, true}));

class FloatTweenCallbacks : public FloatTween {
protected:
    // Hides the base version, so tests of this fixture get a tween whose callbacks log the value
    // seen at the moment of the call.
    void Make(float end, float duration) {
        FloatTween::Make(end, duration);
        tween.OnUpdate([this] { events.push_back("update " + std::to_string(value)); });
        tween.OnComplete([this] { events.push_back("complete " + std::to_string(value)); });
    }

    std::vector<std::string> events;
};

TEST_F(FloatTweenCallbacks, UpdateFollowsEveryWriteAndCompleteComesOnceAfterTheLastUpdate) {
    Make(10.0f, 1.0f);
    tween.Step(0.5f);
    tween.Step(0.75f);
    // The tween finished in the step before, so this Step and the Kill after it must add neither a
    // write nor an event.
    tween.Step(0.5f);
    tween.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"update 5.000000", "update 10.000000", "complete 10.000000"}));
    EXPECT_EQ(writes, 2);
}

TEST_F(FloatTweenCallbacks, KillCompletingFromItsOwnUpdateCompletesOnce) {
    Make(10.0f, 1.0f);
    int completions = 0;
    // Kill re-enters the tween from inside Step. It completes there, and the outer Step must
    // notice that and not complete a second time.
    tween.OnUpdate([this] { tween.Kill(true); });
    tween.OnComplete([&] { ++completions; });
    tween.Step(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(FloatTweenCallbacks, KillWithoutCompletingFromTheFinalUpdateCancelsTheCompletion) {
    Make(10.0f, 1.0f);
    tween.OnUpdate([this] {
        // The update runs before the completion, so a kill at this point can still prevent it.
        // Comparing exactly works because the last write is the end value itself.
        if (value == 10.0f) tween.Kill(false);
    });
    tween.Step(1.0f);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "complete 10.000000") == events.end());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(FloatTweenCallbacks, KillCompletingJumpsToTheFinalValue) {
    Make(10.0f, 1.0f);
    tween.SetLoops(2, LoopType::Yoyo);
    tween.Step(0.5f);
    tween.Kill(true);
    EXPECT_EQ(value, 0.0f);  // the end of the last pass of an even yoyo
    EXPECT_EQ(events.back(), "complete 0.000000");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(FloatTweenCallbacks, KillCompletingDuringTheDelayReadsTheStartFirst) {
    value = 4.0f;
    Make(2.0f, 1.0f);
    tween.SetRelative(true);
    tween.SetDelay(5.0f);
    tween.Step(1.0f);
    // The delay is not over, so the start is still unread. Kill has to fetch 4 before it can form
    // the relative end 4 + 2 = 6.
    tween.Kill(true);
    EXPECT_EQ(value, 6.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"update 6.000000", "complete 6.000000"}));
}

TEST_F(FloatTweenCallbacks, KillWithoutCompletingLeavesTheValueAndRunsNothing) {
    Make(10.0f, 1.0f);
    tween.Step(0.5f);
    events.clear();
    tween.Kill(false);
    tween.Step(1.0f);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(writes, 1);
}

TEST_F(FloatTweenCallbacks, ADeadLinkKillsWithoutAnotherWrite) {
    auto token = std::make_shared<LifeToken>();
    Make(10.0f, 1.0f);
    tween.SetLink(token);
    tween.Step(0.5f);
    // The test still holds the token, so it is the flag, not the pointer's expiry, that marks the
    // link as dead. Even Kill(true) must then skip the final write and the callbacks.
    token->alive = false;
    events.clear();
    tween.Kill(true);
    tween.Step(0.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(FloatTweenCallbacks, GotoBackwardsJumpsWithoutCompletingAgain) {
    Make(10.0f, 1.0f);
    tween.Goto(1.0f);
    // Going back revives a finished tween without an event of completion; reaching the end again
    // then completes it a second time, hence the count of 2.
    tween.Goto(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(tween.IsActive());
    tween.Goto(1.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete 10.000000"), 2);
}

TEST(RotationTween, SlerpsTheShortWayAndEndsOnTheGivenRotation) {
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat end = glm::angleAxis(glm::radians(270.0f), glm::vec3(0.0f, 0.0f, 1.0f));  // = -90 degrees
    ValueTween<glm::quat> tween;
    tween.Setup([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, end, 1.0f);
    // The quaternion for 270 degrees has a negative dot product with the identity, so the short
    // way needs a sign flip. Half way is then -45 degrees, where the long way would give 135.
    tween.Step(0.5f);
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(x.x, std::cos(glm::radians(45.0f)), 1e-5f);
    EXPECT_NEAR(x.y, -std::sin(glm::radians(45.0f)), 1e-5f);
    tween.Step(0.5f);
    // Compares the components exactly, so the last write must be `end` itself, not its negated
    // twin, which stands for the same rotation.
    EXPECT_EQ(rotation, end);
}

TEST(ColourTween, MovesEveryChannel) {
    glm::vec4 colour(1.0f, 0.5f, 0.0f, 1.0f);
    ValueTween<glm::vec4> tween;
    tween.Setup([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0.0f), 1.0f);
    tween.Step(0.5f);
    // Exact comparison is fine here because these halves have exact float values.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
}

}  // namespace
}  // namespace engine
