/*
 * Pins down the order in which the engine calls a behaviour's hooks, from creation to destruction,
 * and how a real-time driver turns clock time into frames. Most tests attach a recording
 * behaviour, advance the engine by a chosen time and compare the whole journal, so an extra,
 * absent or misplaced hook fails them. Draining the journal between steps limits each comparison
 * to the hooks since the last one.
 */
#include <gtest/gtest.h>

#include "RecordingBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameDriver.h"

using engine::Engine;
using engine::SceneObject;
using engine::Template;
// Every journal is declared before its engine: the engine's teardown still
// records hooks into it.
using Journal = std::vector<std::string>;

namespace {

// Swapping empties the journal in place, so the behaviours' references to it stay good.
Journal Drain(Journal& journal) {
    Journal out;
    out.swap(journal);
    return out;
}

}  // namespace

TEST(Lifecycle, HooksFollowTheFrameOrder) {
    Journal journal;
    Engine engine;
    SceneObject& object = engine.CreateObject("a");
    object.AddComponent<RecordingBehaviour>(journal, "a");
    EXPECT_EQ(Drain(journal), (Journal{"a:created", "a:enabled"}));

    // The drawer writes to the same journal, which shows that drawing comes after the hooks of the
    // frame.
    engine.SetDrawer([&] { journal.push_back("draw"); });
    engine.Advance(0.02f);
    EXPECT_EQ(Drain(journal), (Journal{"a:first", "a:physics", "a:frame", "a:after", "draw"}));

    // Two steps owed in one frame; none while the time scale is zero.
    engine.Advance(0.04f);
    EXPECT_EQ(Drain(journal), (Journal{"a:physics", "a:physics", "a:frame", "a:after", "draw"}));
    // At scale zero no physics step is owed, yet the frame hooks and the drawing go on.
    engine.SetTimeScale(0.0f);
    engine.Advance(0.04f);
    EXPECT_EQ(Drain(journal), (Journal{"a:frame", "a:after", "draw"}));
}

TEST(Lifecycle, DeactivationDisablesAndReactivationDoesNotRecreate) {
    Journal journal;
    Engine engine;
    SceneObject& parent = engine.CreateObject("p");
    SceneObject& child = engine.CreateObject("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<RecordingBehaviour>(journal, "c");
    // Shorter than the 0.02 s physics step, so no physics line gets into the journals compared
    // below.
    engine.Advance(0.005f);
    Drain(journal);

    parent.SetActive(false);
    // The child is off only through its parent; its own switch stays on, which is why it comes
    // back with the parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    engine.Advance(0.005f);
    // Neither created nor first appears again: those belong to the first time only.
    EXPECT_EQ(Drain(journal), (Journal{"c:disabled", "c:enabled", "c:frame", "c:after"}));
}

TEST(Lifecycle, InactiveTemplateDefersCreationUntilFirstActivation) {
    Journal journal;
    Engine engine;
    Template active("Active", [&](SceneObject& o) { o.AddComponent<RecordingBehaviour>(journal, "A"); });
    // The last argument makes clones start inactive, so even the created hook waits for SetActive.
    Template inactive("Idle", [&](SceneObject& o) { o.AddComponent<RecordingBehaviour>(journal, "I"); }, false);

    SceneObject& a = engine.Clone(active);
    EXPECT_EQ(a.Name(), "Active(Clone)");
    EXPECT_EQ(Drain(journal), (Journal{"A:created", "A:enabled"}));

    SceneObject& i = engine.Clone(inactive);
    EXPECT_TRUE(Drain(journal).empty());
    i.SetActive(true);
    EXPECT_EQ(Drain(journal), (Journal{"I:created", "I:enabled"}));
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    Journal journal;
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& child = engine.CreateObject("child");
    child.GetTransform().SetParent(&root.GetTransform());
    auto& behaviour = child.AddComponent<RecordingBehaviour>(journal, "c");
    engine::Ref<SceneObject> rootRef = root.GetRef();
    engine::Ref<RecordingBehaviour> behaviourRef = behaviour.RefAs<RecordingBehaviour>();
    engine.Advance(0.005f);
    Drain(journal);

    engine.Destroy(root);
    EXPECT_TRUE(rootRef);  // still there until the frame ends
    engine.Advance(0.005f);
    // The doomed child still gets its full frame before it is disabled and destroyed.
    EXPECT_EQ(Drain(journal), (Journal{"c:frame", "c:after", "c:disabled", "c:destroyed"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(behaviourRef);
    EXPECT_TRUE(behaviourRef.IsDangling());
    // Neither root nor child can be found any more: destroying the root took its child along.
    EXPECT_EQ(engine.FindWithTag("Untagged"), nullptr);
}

TEST(Lifecycle, BehavioursMadeDuringAFrameStartOnTheNext) {
    Journal journal;
    Engine engine;
    struct Spawner : engine::Behaviour {
        Journal& journal;
        explicit Spawner(Journal& j) : journal(j) {}
        void OnFrame() override {
            // Spawns once only, so the second frame's journal holds just the first object's hooks.
            if (spawned) return;
            spawned = true;
            Engine::Current()->CreateObject("late").AddComponent<RecordingBehaviour>(journal, "late");
        }
        bool spawned = false;
    };
    engine.CreateObject("s").AddComponent<Spawner>(journal);
    engine.Advance(0.005f);
    // Created and enabled run at once inside the spawning hook, but the newcomer gets no frame or
    // after call until the next Advance.
    EXPECT_EQ(Drain(journal), (Journal{"late:created", "late:enabled"}));
    engine.Advance(0.005f);
    EXPECT_EQ(Drain(journal), (Journal{"late:first", "late:frame", "late:after"}));
}

TEST(Lifecycle, FocusAndQuitReachLiveBehaviours) {
    Journal journal;
    Engine engine;
    engine.CreateObject("a").AddComponent<RecordingBehaviour>(journal, "a");
    Drain(journal);
    engine.NotifyFocus(false);
    engine.Quit();
    // A second Quit is harmless to the behaviours: the quit hook is recorded once.
    engine.Quit();
    EXPECT_EQ(Drain(journal), (Journal{"a:blur", "a:quit"}));
}

TEST(Drivers, RealTimeFramesFollowTheClockAndAStallCostsOneLongFrame) {
    Engine engine;
    using Clock = engine::RealTimeDriver::Clock;
    // The driver measures from the time it was made, so the first Tick already covers the 16 ms
    // added below.
    Clock::time_point now{};
    engine::RealTimeDriver driver(engine, [&] { return now; });
    now += std::chrono::milliseconds(16);
    EXPECT_NEAR(driver.Tick(), 0.016f, 1e-6f);
    now += std::chrono::seconds(5);
    // Five seconds are cut down to the longest frame, and the rest is dropped rather than caught
    // up.
    EXPECT_FLOAT_EQ(driver.Tick(), engine::RealTimeDriver::kLongestFrame);
    // The engine's own time takes the cut frame: 0.016 + 0.1 = 0.116 s, not 5.016.
    EXPECT_NEAR(engine.GetTime().unscaledTime, 0.116, 1e-6);
}
