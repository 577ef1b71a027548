/*
 * Tests the manager that owns tweens and sequences and hands out handles to them. The fixture's
 * Move starts a float tween through the manager, and Frame advances the manager by one frame with
 * scaled and unscaled time, after which the tests read the floats and the handles. The cases cover
 * stale handles, update kinds, time scale, defaults, killing by target, ownership by sequences,
 * dead links, and callbacks that change the set of tweens while it is being walked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A few float properties and a manager to tween them with.
class Manager : public ::testing::Test {
protected:
    // The accessors hold a reference to the float, so it must outlive the tween. The ease is left
    // at the manager's default, which is why tests that expect linear values set Linear
    // themselves.
    TweenHandle Move(float& value, float end, float duration) {
        return tweens.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
    }

    // Both times are passed so that each tween can pick one: a dt of 0.25 at scale 0.5 gives 0.125
    // scaled and 0.25 unscaled.
    void Frame(float dt, float timeScale = 1.0f) { tweens.Update(TweenUpdateKind::Frame, dt * timeScale, dt); }

    TweenManager tweens;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

TEST_F(Manager, AHandleGoesInertWhenItsTweenEndsEvenAfterTheObjectIsReused) {
    TweenHandle first = Move(a, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(first.Elapsed(), 0.0f);

    TweenHandle second = Move(b, 1.0f, 1.0f).SetEase(Ease::Linear);  // takes the finished tween's place
    // These calls go through the stale handle. If any reached the second tween, the delay of 5 s
    // or the kill would keep b at 0, and the pause would stop it.
    first.SetDelay(5.0f).SetEase(Ease::InQuad);
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Manager, UpdateStepsOnlyTweensOfItsKind) {
    Move(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    Move(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdateKind(TweenUpdateKind::PhysicsStep);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // A frame update must leave the physics tween untouched, without even banking the time: the
    // physics update below brings b to 0.02, not 0.52.
    EXPECT_EQ(b, 0.0f);
    tweens.Update(TweenUpdateKind::PhysicsStep, 0.02f, 0.02f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.02f);
}

TEST_F(Manager, IndependentTweensIgnoreTheTimeScale) {
    Move(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    Move(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetIndependentOfTimeScale();
    // Scale 0 gives the scaled tween a step of 0 while the independent one still advances by 0.25.
    Frame(0.25f, 0.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    Frame(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Manager, DefaultsAreTakenWhenATweenIsMade) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    tweens.SetDefaultUpdateKind(TweenUpdateKind::PhysicsStep);
    Move(a, 1.0f, 1.0f);
    // Changing the defaults must not reach back to the tween on a, which keeps physics steps and
    // out-quad, 1 - 0.5^2 = 0.75.
    tweens.SetDefaultUpdateKind(TweenUpdateKind::Frame);
    tweens.SetDefaultEase(Ease::Linear);
    Move(b, 1.0f, 1.0f);
    tweens.Update(TweenUpdateKind::PhysicsStep, 0.5f, 0.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);  // out-quad, in physics steps
    EXPECT_FLOAT_EQ(b, 0.5f);   // linear, per frame
}

TEST_F(Manager, FromToWritesItsStartAtOnce) {
    a = 5.0f;
    tweens.FromTo<float>([this] { return a; }, [this](const float& v) { a = v; }, 0.25f, 1.0f, 0.3f).SetDelay(1.0f);
    // No update has run and a delay of 1 s is pending, so the write must come from the FromTo call
    // itself.
    EXPECT_EQ(a, 0.25f);
}

TEST_F(Manager, KillByTargetKillsMatchingTweensAndSequencesHoldingThem) {
    int key = 0;
    int completions = 0;
    Move(a, 1.0f, 1.0f).SetTarget(&key).OnComplete([&] { ++completions; });
    TweenHandle inSequence = Move(b, 1.0f, 1.0f).SetTarget(&key);
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(inSequence);
    sequence.OnComplete([&] { ++completions; });
    TweenHandle other = Move(c, 1.0f, 1.0f);
    Frame(0.5f);
    const float aBefore = a;
    const float bBefore = b;

    // Three objects are involved but the result is 2: the tween on a counts once, and the sequence
    // together with its child counts once. The sequence has no target of its own and matches
    // through the child.
    EXPECT_EQ(tweens.KillByTarget(&key, false), 2);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(completions, 0);
    // Another frame shows that the killed tweens have really stopped, while the values stay where
    // they were.
    Frame(0.5f);
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(b, bBefore);
    EXPECT_EQ(tweens.KillByTarget(&key, false), 0);
}

TEST_F(Manager, KillByTargetCompletingJumpsToTheEnd) {
    int key = 0;
    int completions = 0;
    Move(a, 1.0f, 1.0f).SetTarget(&key).OnComplete([&] { ++completions; });
    Frame(0.25f);
    // Completing sets a to its end value and runs the callback within this call, with no further
    // update.
    EXPECT_EQ(tweens.KillByTarget(&key, true), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Manager, ATweenInASequenceIsDrivenOnlyByIt) {
    TweenHandle child = Move(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(child);
    // The delay separates the two possible drivers: if the manager still stepped the child itself,
    // a would be 0.5 after the first frame.
    sequence.SetDelay(1.0f);
    Frame(0.5f);
    EXPECT_EQ(a, 0.0f);
    // Control through the child's handle must be ignored while a sequence owns it; otherwise a
    // would jump to 1 here.
    child.Kill(true);
    child.Pause();
    Frame(1.0f);
    // The sequence is at 1.5 s, which is 0.5 s past its delay.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Manager, ASequenceCannotTakeItselfOrATweenOfAnotherSequence) {
    TweenHandle child = Move(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    SequenceHandle first = tweens.Sequence();
    SequenceHandle second = tweens.Sequence();
    first.Append(child);
    // Refused, since first already owns the child. The next call is accepted and puts first inside
    // second; the two after it would make a cycle and must be refused as well.
    second.Append(child);
    second.Append(first);
    first.Append(second);  // second already holds first
    second.Append(second);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);  // driven once, by first inside second
    // Only the outermost sequence counts as active; the nested one and the child do not.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Manager, ADeadLinkKillsTheTweenBeforeItWritesAgain) {
    auto token = std::make_shared<LifeToken>();
    int writes = 0;
    TweenHandle tween = tweens.To<float>([this] { return a; }, [&](const float& v) {
                                             a = v;
                                             ++writes;
                                         },
                                         1.0f, 1.0f);
    tween.SetLink(token);
    Frame(0.25f);
    // The link has to be tested before the setter is called, since the setter may refer to an
    // object that is gone.
    token->alive = false;
    Frame(0.25f);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Manager, TweensMadeOrKilledByCallbacksDuringUpdateAreSafe) {
    TweenHandle later;
    TweenHandle made;
    // The callback captures the handles by reference, so it sees the value that later receives
    // below. This tween is created first and so is stepped first, which lets it kill the next one
    // before that one moves.
    Move(a, 1.0f, 0.5f).OnComplete([&] {
        later.Kill(false);
        made = Move(c, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    later = Move(b, 1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_EQ(b, 0.0f);  // killed before its turn in the walk
    EXPECT_EQ(c, 0.0f);  // made during the walk: first stepped by the next update
    EXPECT_TRUE(made.IsActive());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Manager, KillAllFromACallbackStopsTheRestOfTheWalk) {
    // The callback empties the manager while it is inside its own loop, so the loop must notice
    // this before touching the next tween. The write to a comes before the callback, hence a is
    // above 0.
    Move(a, 1.0f, 1.0f).OnUpdate([this] { tweens.KillAll(false); });
    Move(b, 1.0f, 1.0f);
    Move(c, 1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Manager, ShakeEndsOnTheOriginalValue) {
    glm::vec3 scale(1.0f);
    tweens.Shake([&] { return scale; }, [&](const glm::vec3& s) { scale = s; }, 0.2f, 0.9f, 20, 90.0f, true, 1)
        .SetDelay(0.1f);
    std::vector<glm::vec3> seen;
    // Twenty frames last 0.333 s, enough for the 0.1 s delay and the 0.2 s shake. Entry 10 is
    // taken at about 0.183 s, in the middle of the shake.
    for (int i = 0; i < 20; ++i) {
        Frame(1.0f / 60.0f);
        seen.push_back(scale);
    }
    EXPECT_NE(seen[10], glm::vec3(1.0f));
    EXPECT_EQ(scale, glm::vec3(1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
