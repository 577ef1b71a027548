/*
 * Plays sequences of tweens by hand, without a manager, and compares the children's values and the
 * order of their events with a timeline worked out beforehand. SetUp prepares four child tweens
 * and an empty sequence; each test adds children first and then steps, because the layout is fixed
 * once playing begins. Children and callbacks write their names into one shared event list, so a
 * single comparison checks both what ran and in which order. Loops, nesting, killing, targets and
 * links are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Linear float tweens from 0 to 1 on a, b, c and d, each reporting its
// completion, and a sequence to put them in.
class Sequence : public ::testing::Test {
protected:
    void SetUp() override {
        Make(ta, a, "a", 1.0f);
        Make(tb, b, "b", 1.0f);
        Make(tc, c, "c", 0.5f);
        Make(td, d, "d", 0.5f);
        sequence.Setup();
    }

    // The value is captured by reference but the name by copy, since the parameter is gone when
    // the completion runs.
    void Make(ValueTween<float>& tween, float& value, std::string name, float duration) {
        tween.Setup([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f, duration);
        tween.OnComplete([this, name] { events.push_back(name); });
    }

    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }

    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    ValueTween<float> ta, tb, tc, td;
    TweenSequence sequence;
    std::vector<std::string> events;
};

// The time is absolute from the start of the sequence, with the four values expected there.
struct Expected {
    float time;
    float a, b, c, d;
};

TEST_F(Sequence, AppendJoinInsertIntervalAndCallbackAreLaidOutInTime) {
    // a: 0..1, callback at 1, gap to 1.5, b: 1.5..2.5, c joins b: 1.5..2,
    // d inserted at 0.25..0.75, callback at the end, 2.5.
    sequence.Append(ta);
    sequence.AppendCallback(Record("after a"));
    sequence.AppendInterval(0.5f);
    sequence.Append(tb);
    sequence.Join(tc);
    sequence.Insert(0.25f, td);
    sequence.AppendCallback(Record("end"));
    sequence.OnComplete(Record("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    const Expected points[] = {
        {0.5f, 0.5f, 0.0f, 0.0f, 0.5f}, {0.75f, 0.75f, 0.0f, 0.0f, 1.0f}, {1.25f, 1.0f, 0.0f, 0.0f, 1.0f}, {1.75f, 1.0f, 0.25f, 0.5f, 1.0f},
        {2.25f, 1.0f, 0.75f, 1.0f, 1.0f}, {2.5f, 1.0f, 1.0f, 1.0f, 1.0f}};
    float now = 0.0f;
    for (const Expected& p : points) {
        // Step takes a duration, so the absolute times are turned into differences.
        sequence.Step(p.time - now);
        now = p.time;
        EXPECT_NEAR(a, p.a, 1e-5f) << p.time;
        EXPECT_NEAR(b, p.b, 1e-5f) << p.time;
        EXPECT_NEAR(c, p.c, 1e-5f) << p.time;
        EXPECT_NEAR(d, p.d, 1e-5f) << p.time;
    }
    // Events follow the time at which they fall, not the order of adding: d ends at 0.75 before a
    // at 1. At equal times the child's completion precedes the callback appended after it, and the
    // sequence's own completion comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"d", "a", "after a", "c", "b", "end", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequence, AChildReadsItsStartWhenThePlayheadReachesIt) {
    sequence.Append(ta);
    sequence.Append(tb);
    sequence.Step(0.5f);
    // Changed before the playhead reaches b's tween at 1 s. At 1.5 s it is half-way from 0.5 to 1,
    // so 0.75; a start read at Append would give 0.5.
    b = 0.5f;
    sequence.Step(1.0f);
    EXPECT_FLOAT_EQ(b, 0.75f);
}

TEST_F(Sequence, RestartLoopRewindsEveryChildAndRunsCallbacksEachPass) {
    sequence.Append(ta);
    sequence.Append(tb);
    sequence.AppendCallback(Record("end"));
    sequence.SetLoops(2, LoopType::Restart);
    // One pass lasts 2 s, so this single step plays the first pass in full and goes 0.5 s into the
    // second. It must also put b back to 0, though b's tween has not started again.
    sequence.Step(2.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    sequence.Step(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "end", "a", "b", "end"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequence, YoyoLoopPlaysBackwardsWithoutCallbacksAndAnEvenCountEndsAtTheStart) {
    sequence.Append(ta);
    sequence.Append(tb);
    sequence.AppendCallback(Record("end"));
    sequence.SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards, so 2.5 s corresponds to 1.5 s on the timeline: a is still at
    // its end and b is half-way.
    sequence.Step(2.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    sequence.Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    // Unlike children, a completion callback may be set after playing has begun.
    sequence.OnComplete(Record("sequence"));
    sequence.Step(1.0f);
    EXPECT_EQ(a, 0.0f);
    // The children and the inner callback report once, on the way forward; the sequence reports
    // when both passes are over.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "end", "sequence"}));
}

TEST_F(Sequence, ChildLoopsAndDelayCountAsItsLength) {
    ta.SetLoops(2, LoopType::Yoyo);
    tb.SetDelay(0.5f);
    sequence.Append(ta);
    sequence.Append(tb);
    // Two passes of 1 s plus a delay of 0.5 s and a pass of 1 s make 3.5. At 1.5 s a is on its way
    // back, and at 3 s b is 0.5 s past its delay.
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    sequence.Step(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    sequence.Step(1.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Sequence, KillCompletingPlaysEverythingToTheEnd) {
    sequence.Append(ta);
    sequence.AppendCallback(Record("middle"));
    sequence.Append(tb);
    sequence.OnComplete(Record("sequence"));
    sequence.Step(0.5f);
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // The jump must still run the events that lie between the playhead and the end, in timeline
    // order.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "middle", "b", "sequence"}));
}

TEST_F(Sequence, KillWithoutCompletingLeavesChildrenWhereTheyAre) {
    sequence.Append(ta);
    sequence.Append(tb);
    sequence.OnComplete(Record("sequence"));
    sequence.Step(0.5f);
    sequence.Kill(false);
    sequence.Step(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(Sequence, ACallbackThatKillsTheSequenceStopsItAtOnce) {
    sequence.Append(ta);
    sequence.AppendCallback([this] { sequence.Kill(false); });
    sequence.Append(tb);
    // This one step spans the whole sequence. The kill happens inside it at 1 s, so the remaining
    // second must not be handed to b.
    sequence.Step(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequence, NestedSequencePlaysInItsPlace) {
    TweenSequence inner;
    inner.Setup();
    inner.Append(tb);
    inner.Append(tc);
    sequence.Append(ta);
    sequence.Append(inner);
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    // The inner sequence starts at 1 s and is therefore at 1.25 s: b is finished and c is 0.25 s
    // into its 0.5 s.
    sequence.Step(2.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(Sequence, TargetsAndLinksOfChildrenCount) {
    int key = 0;
    auto token = std::make_shared<LifeToken>();
    tb.SetTarget(&key);
    tb.SetLink(token);
    sequence.Append(ta);
    sequence.Append(tb);
    EXPECT_TRUE(sequence.Targets(&key));
    sequence.Step(0.5f);
    // The link belongs to a child that has not started yet, and still its death ends the whole
    // sequence. The check comes before any write, so a keeps 0.5.
    token->alive = false;
    sequence.Step(1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(Sequence, NothingCanBeAddedOnceItHasBegun) {
    sequence.Append(ta);
    sequence.Step(0.1f);
    ScopedLogCapture log;
    EXPECT_FALSE(sequence.Append(tb));
    EXPECT_FALSE(sequence.AppendInterval(1.0f));
    // A refused call must leave the length as it was: b's second and the gap are not added.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "begun playing"));
}

}  // namespace
}  // namespace engine
