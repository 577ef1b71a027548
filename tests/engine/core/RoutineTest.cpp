/*
 * Pins down when coroutines started on a behaviour run: at once up to their first wait, then on
 * the frame that ends the wait. Each test starts a routine that appends to a log, advances the
 * engine frame by frame and compares the log. The later tests cover what stops a routine: its
 * object being deactivated or destroyed, even from inside the routine itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

struct Fixture : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Advance(dt);
    }
};

}  // namespace

TEST_F(Fixture, RoutineRunsAtOnceThenWaitsScaledSeconds) {
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        out.push_back("start");
        co_await WaitSeconds{0.25f};
        out.push_back("after");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // Still short of the 0.25 seconds asked for, so nothing new is logged.
    Frames(2);  // t = 0.2
    EXPECT_EQ(log.size(), 1u);
    engine.SetTimeScale(0.0f);  // paused: game time stands still
    Frames(10);
    EXPECT_EQ(log.size(), 1u);
    engine.SetTimeScale(1.0f);
    // The ten paused frames added no game time, so this one takes the total from 0.2 to 0.3 and
    // past the wait.
    Frames(1);  // t = 0.3
    EXPECT_EQ(log.back(), "after");
}

TEST_F(Fixture, ConditionIsTestedFromTheNextFrame) {
    int tests = 0;
    bool open = true;
    host.StartRoutine([](int& count, bool& flag, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil{[&] { ++count; return flag; }};
        out.push_back("through");
    }(tests, open, log));
    // The condition holds from the start, yet it is not evaluated when the wait begins; the first
    // test comes with the next frame.
    EXPECT_EQ(tests, 0);
    Frames(1);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Fixture, NextFrameEndOfFrameAndNestedRoutines) {
    engine.SetDrawer([&] { log.push_back("draw"); });
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await EndOfFrame{};
        out.push_back("drawn");
        co_await [](std::vector<std::string>& o) -> Routine {
            o.push_back("child");
            co_await NextFrame{};
            o.push_back("child done");
        }(out);
        out.push_back("parent done");
    }(log));
    Frames(1);
    // The end of the frame lies after drawing, and an awaited routine starts at once, so "child"
    // belongs to the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"draw", "drawn", "child"}));
    Frames(2);
    // The child finishes in the second frame before its draw, but the parent resumes only in the
    // third.
    EXPECT_EQ(log, (std::vector<std::string>{"draw", "drawn", "child", "child done", "draw", "parent done", "draw"}));
}

TEST_F(Fixture, DeactivationAndDestructionStopRoutines) {
    // Loops without end, so only the engine can stop it; each "tick" stands for one frame in which
    // it was resumed.
    auto ticker = [](std::vector<std::string>& out) -> Routine {
        for (;;) {
            co_await NextFrame{};
            out.push_back("tick");
        }
    };
    RoutineHandle handle = host.StartRoutine(ticker(log));
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object.SetActive(true);
    // Activating the object again does not revive the stopped routine: the count stays at 2.
    Frames(2);
    EXPECT_EQ(log.size(), 2u);

    RoutineHandle second = host.StartRoutine(ticker(log));
    engine.Destroy(object);
    Frames(3);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(log.size(), 3u);  // the frame of the destroy request still ticks
}

TEST_F(Fixture, ARoutineMayDeactivateItsOwnObject) {
    host.StartRoutine([](SceneObject& self, std::vector<std::string>& out) -> Routine {
        co_await NextFrame{};
        // The running routine is not cut off here. It carries on to its next wait, so one more
        // line is logged, and is then never resumed.
        self.SetActive(false);
        out.push_back("after deactivation");
        co_await NextFrame{};
        out.push_back("never");
    }(object, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivation"}));
}
