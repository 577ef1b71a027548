// When the engine may rest: what needs frames, when a timed routine wakes,
// and idle time passing for the clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    // Set by a case to choose the answer that the engine gets from NeedsFrames.
    bool asks = false;
    bool NeedsFrames() const override { return asks; }
};

struct Rest : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    float value = 0.0f;
    bool open = false;

    // One frame runs before each test, so the cases start from an engine already under way; the
    // "nothing" case expects no further frames from that state.
    void SetUp() override { engine.Advance(0.1f); }
};

struct Case {
    std::string what;
    float timeScale;
    std::function<void(Rest&)> make;
    bool needsFrames;
};

// GoogleTest finds this through the argument's namespace and prints the case by its description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Getter and setter refer to the fixture's value, so the tween must not run after the fixture is
// gone. The handle is returned for a case to chain settings or pause it.
TweenHandle ValueTween(Rest& r) {
    return r.engine.Tweens().To<float>([&r] { return r.value; }, [&r](float v) { r.value = v; }, 1.0f, 1.0f);
}

// The fixture base gives every case its own engine and host, so no tween or routine leaks into the
// next.
class NeedsFrames : public Rest, public ::testing::WithParamInterface<Case> {};

TEST_P(NeedsFrames, AsTheCaseSays) {
    // The scale comes first, so the case's work is created under the time scale it is tested with.
    engine.SetTimeScale(GetParam().timeScale);
    GetParam().make(*this);
    EXPECT_EQ(engine.NeedsFrames(), GetParam().needsFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, NeedsFrames,
    ::testing::Values(
        Case{"nothing", 1.0f, [](Rest&) {}, false},
        Case{"a playing tween", 1.0f, [](Rest& r) { ValueTween(r); }, true},
        Case{"a scaled tween while time stands still", 0.0f, [](Rest& r) { ValueTween(r); }, false},
        Case{"an unscaled tween while time stands still", 0.0f,
             [](Rest& r) { ValueTween(r).SetUpdateKind(TweenUpdateKind::Frame).SetIndependentOfTimeScale(); }, true},
        Case{"an unscaled tween of physics steps while time stands still", 0.0f,
             [](Rest& r) { ValueTween(r).SetUpdateKind(TweenUpdateKind::PhysicsStep).SetIndependentOfTimeScale(); },
             false},
        Case{"a paused tween", 1.0f, [](Rest& r) { ValueTween(r).Pause(); }, false},
        Case{"a routine waiting for the next frame", 1.0f,
             [](Rest& r) { r.host.StartRoutine([]() -> Routine { co_await NextFrame{}; }()); }, true},
        Case{"a routine waiting for a condition", 0.0f,
             [](Rest& r) {
                 // The flag is passed as a parameter and not captured: the coroutine frame keeps
                 // its parameters, while a capture would live in the lambda temporary, which is
                 // gone once the statement ends. The frame also keeps the condition alive while
                 // the routine is suspended.
                 r.host.StartRoutine([](bool& open) -> Routine {
                     WaitUntil opened{[&open] { return open; }};
                     co_await opened;
                 }(r.open));
             },
             true},
        Case{"a routine waiting for seconds", 1.0f,
             [](Rest& r) { r.host.StartRoutine([]() -> Routine { co_await WaitSeconds{2.0f}; }()); }, false},
        Case{"a behaviour that asks", 0.0f, [](Rest& r) { r.host.asks = true; }, true},
        Case{"a disabled behaviour that asks", 1.0f,
             [](Rest& r) {
                 // The request stays set; disabling alone must stop it from counting.
                 r.host.asks = true;
                 r.host.SetEnabled(false);
             },
             false},
        Case{"an object destroyed this frame", 1.0f, [](Rest& r) { r.engine.Destroy(r.object); }, true}));

TEST_F(Rest, ATimedRoutineWakesAfterItsSecondsOfUnscaledTime) {
    bool woke = false;
    host.StartRoutine([](bool& flag) -> Routine {
        co_await WaitSeconds{2.0f};
        flag = true;
    }(woke));
    // The result is in unscaled seconds, the remaining wait divided by the time scale: 2 / 1 = 2,
    // then 2 / 0.5 = 4, and infinity at scale 0, where the wait cannot end.
    EXPECT_DOUBLE_EQ(engine.SecondsUntilTimedWake(), 2.0);
    engine.SetTimeScale(0.5f);
    EXPECT_DOUBLE_EQ(engine.SecondsUntilTimedWake(), 4.0);
    engine.SetTimeScale(0.0f);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilTimedWake()));

    // Slept through, the routine wakes on the first frame after, however
    // short: the clocks moved on while no frame ran.
    engine.SetTimeScale(1.0f);
    const double unscaled = engine.GetTime().unscaledTime;
    engine.PassIdleTime(2.0);
    EXPECT_DOUBLE_EQ(engine.GetTime().unscaledTime, unscaled + 2.0);
    // The wait is now over but the routine has not run; passing idle time only makes a frame
    // necessary, and the next Advance resumes it.
    EXPECT_TRUE(engine.NeedsFrames());
    engine.Advance(0.001f);
    EXPECT_TRUE(woke);
    // With no timed routine left the answer is infinity again, not zero.
    EXPECT_TRUE(std::isinf(engine.SecondsUntilTimedWake()));
}

}  // namespace
