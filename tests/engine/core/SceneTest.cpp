/*
 * Tests scenes and transforms through the engine's public calls. The scene tests load, unload and
 * build objects, then read a journal of hooks to check the order in which objects come alive and
 * go. The transform tests set values in small hierarchies and compare the derived world or local
 * values with ones worked out by hand or by another route. Background operations finish only
 * inside Advance, so those tests request, advance and then check.
 */
#include <gtest/gtest.h>

#include "RecordingBehaviour.h"
#include "engine/core/Engine.h"

using namespace engine;
using Journal = std::vector<std::string>;

TEST(Scenes, BackgroundLoadCompletesOnALaterFrameAndUnloadDestroys) {
    Journal journal;
    Engine engine;
    // The builder runs during the later Advance, not at registration, and captures locals by
    // reference, so they must still exist then. Objects created in it without naming a scene land
    // in the scene being built.
    engine.RegisterScene(1, "Village", [&](Scene&) {
        SceneObject& player = engine.CreateObject("snake");
        player.SetTag("Player");
        player.AddComponent<RecordingBehaviour>(journal, "snake");
        // Creation hooks of a scene's objects wait until the whole scene is built.
        EXPECT_TRUE(journal.empty());
    });
    SceneOperation load = engine.LoadSceneInBackground(1);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
    engine.Advance(0.01f);
    ASSERT_TRUE(load.IsDone());
    SceneObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&player->GetScene(), engine.GetScene(1));
    // Only the front is checked, as the same frame goes on to add further hooks after it.
    EXPECT_EQ(journal.front(), "snake:created");

    // A Ref tests false once its object is destroyed, whereas the plain pointer above must not be
    // used after the unload.
    Ref<SceneObject> ref = player->GetRef();
    SceneObject& keeper = engine.CreateObject("keeper", engine.GetScene(1));
    // Marking moves the object out of scene 1 into the surviving scene, which is why the unload
    // takes the snake but leaves the keeper usable below.
    engine.MarkSurviveSceneChanges(keeper);
    SceneOperation unload = engine.UnloadSceneInBackground(1);
    engine.Advance(0.01f);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(engine.IsSceneLoaded(1));
    EXPECT_EQ(journal.back(), "snake:destroyed");
    EXPECT_EQ(keeper.GetScene().Number(), Engine::kSurvivingSceneNumber);
}

TEST(Scenes, FindActiveBehaviourSkipsInactiveAndDisabled) {
    Engine engine;
    struct Marker : Behaviour {};
    SceneObject& off = engine.CreateObject("off");
    off.AddComponent<Marker>();
    off.SetActive(false);
    SceneObject& disabled = engine.CreateObject("disabled");
    disabled.AddComponent<Marker>().SetEnabled(false);
    // Asked before a live marker exists; otherwise the search could pass by merely meeting the
    // live one first.
    EXPECT_EQ(engine.FindActiveBehaviour<Marker>(), nullptr);
    Marker& live = engine.CreateObject("live").AddComponent<Marker>();
    EXPECT_EQ(engine.FindActiveBehaviour<Marker>(), &live);
}

TEST(Transforms, ReparentingKeepsWorldOrLocalValues) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({1, 2, 0});
    parent.GetTransform().SetEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = engine.CreateObject("child");
    child.GetTransform().SetPosition({1, 3, 0});

    // True keeps the world values, so the local ones are recomputed: the offset from the parent is
    // (0, 1, 0), which becomes (0.5, 0, 0) in its space.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 3.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 0.5f, 1e-5f);  // (0,1) rotated by -90 and halved
    // The world scale stays 1 under a parent of scale 2, so the local scale must have become 0.5.
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1.0f, 1e-5f);

    SceneObject& other = engine.CreateObject("other");
    other.GetTransform().SetLocalPosition({0.5f, 0, 0});
    // False keeps the local values, the reverse of the case above: (0.5, 0, 0) doubles to (1, 0,
    // 0), turns to (0, 1, 0) and lands at (1, 3, 0).
    other.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_NEAR(other.GetTransform().Position().y, 3.0f, 1e-5f);

    // Children stand in the order they were attached: child, then other. Moving child to the end
    // makes it index 1, and an index past the end gives null.
    EXPECT_EQ(parent.GetTransform().GetChild(0), &child.GetTransform());
    child.GetTransform().SetAsLastSibling();
    EXPECT_EQ(parent.GetTransform().GetChild(1), &child.GetTransform());
    EXPECT_EQ(parent.GetTransform().GetChild(5), nullptr);

    // Euler angles round-trip, also where X is a quarter turn and Y and Z share an axis.
    const glm::vec3 cases[][2] = {{{10, 20, 30}, {10, 20, 30}},
                                  {{-90, 0, 0}, {270, 0, 0}},
                                  {{90, 0, 45}, {90, 315, 0}},
                                  {{0, 0, 90}, {0, 0, 90}}};
    for (const auto& c : cases) {
        // Angles come back in the range from 0 up to 360, so -90 returns as 270. With X at 90 only
        // the difference of Y and Z counts: 0 - 45 = -45, returned as Y = 315 with Z = 0.
        const glm::vec3 euler = Transform::EulerFromQuat(Transform::QuatFromEuler(c[0]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(euler[i], c[1][i], 1e-2f) << c[0].x << " " << c[0].y << " " << c[0].z;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        const float same = std::abs(glm::dot(Transform::QuatFromEuler(euler), Transform::QuatFromEuler(c[0])));
        EXPECT_NEAR(same, 1.0f, 1e-5f);
    }
}

// Pose delivers position, rotation and scale together, and must match the separate getters. Turned
// parents with uneven scales make the order of the combination matter, so a shortcut that ignores
// it would show.
TEST(Transforms, PoseAgreesWithPositionRotationAndScale) {
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& middle = engine.CreateObject("middle");
    SceneObject& leaf = engine.CreateObject("leaf");
    SceneObject& underIdentity = engine.CreateObject("under identity");
    // Never given any values, so its child covers the case of a parent that changes nothing.
    SceneObject& identity = engine.CreateObject("identity");
    middle.GetTransform().SetParent(&root.GetTransform(), false);
    leaf.GetTransform().SetParent(&middle.GetTransform(), false);
    underIdentity.GetTransform().SetParent(&identity.GetTransform(), false);
    root.GetTransform().SetLocalPosition({1, 2, 3});
    root.GetTransform().SetLocalEulerAngles({0, 0, 90});
    root.GetTransform().SetLocalScale({2, 1, 1});
    middle.GetTransform().SetLocalPosition({0.5f, 0, 0});
    middle.GetTransform().SetLocalEulerAngles({30, 0, 0});
    middle.GetTransform().SetLocalScale({1, 3, 1});
    leaf.GetTransform().SetLocalPosition({0, 1, -1});
    underIdentity.GetTransform().SetLocalPosition({4, 5, 6});
    underIdentity.GetTransform().SetLocalEulerAngles({0, 45, 0});

    for (SceneObject* object : {&root, &middle, &leaf, &underIdentity}) {
        SCOPED_TRACE(object->Name());
        const Transform& transform = object->GetTransform();
        const WorldPose pose = transform.Pose();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pose.position[i], transform.Position()[i], 1e-5f);
            EXPECT_NEAR(pose.scale[i], transform.LossyScale()[i], 1e-5f);
        }
        EXPECT_NEAR(std::abs(glm::dot(pose.rotation, transform.Rotation())), 1.0f, 1e-5f);
    }
}

TEST(Scenes, ARoutineWaitingForALoadResumesBeforeTheSceneFirstFrame) {
    Journal journal;
    Engine engine;
    engine.RegisterScene(2, "Egypt", [&](Scene&) {
        engine.CreateObject("node").AddComponent<RecordingBehaviour>(journal, "node");
    });
    struct Flow : Behaviour {
        // A class local to a function cannot use that function's variables, so the journal comes
        // in by pointer, set before the routine starts, and the engine through Engine::Current().
        Journal* journal = nullptr;
        Routine Load() {
            SceneOperation load = Engine::Current()->LoadSceneInBackground(2);
            co_await load;
            journal->push_back("flow:loaded");
        }
    };
    Flow& flow = engine.CreateObject("flow").AddComponent<Flow>();
    flow.journal = &journal;
    flow.StartRoutine(flow.Load());
    engine.Advance(0.005f);
    // The load completes within the frame: the scene's objects are created and enabled, the
    // waiting routine resumes, and only then do they get their first frame. No "node:physics" is
    // expected, so the frame must be too short for a physics step.
    EXPECT_EQ(journal, (Journal{"node:created", "node:enabled", "flow:loaded", "node:first", "node:frame", "node:after"}));
}

namespace {

// Clones a template under another object of the same construction when it is created.
class CloneOnCreation : public Behaviour {
public:
    // Keeps references only; both the template and the parent must still exist when the creation
    // hook runs.
    CloneOnCreation(const Template& recipe, SceneObject& parent) : recipe_(recipe), parent_(parent) {}
    void OnCreated() override { GetTransform().Owner().GetEngine().Clone(recipe_, &parent_.GetTransform()); }

private:
    const Template& recipe_;
    SceneObject& parent_;
};

}  // namespace

TEST(Scenes, AnObjectMadeUnderALaterObjectOfTheSameConstructionBecomesActiveWithIt) {
    Journal journal;
    Engine engine;
    const Template recipe("Screen",
                          [&](SceneObject& root) { root.AddComponent<RecordingBehaviour>(journal, "screen"); });
    {
        // The inner block closes the scope before the checks. By then first's creation hook has
        // cloned the template under later, which comes after it in the same construction.
        Engine::ConstructionScope scope(engine);
        SceneObject& first = engine.CreateObject("first");
        SceneObject& later = engine.CreateObject("later");
        first.AddComponent<CloneOnCreation>(recipe, later);
    }
    // The clone was created last, so it is at the back of the scene's list; the name check guards
    // against picking up another object.
    SceneObject* clone = engine.ActiveScene().Objects().back().get();
    ASSERT_EQ(clone->Name(), "Screen(Clone)");
    EXPECT_TRUE(clone->ActiveInHierarchy());
    // One entry of each kind: the clone must be woken, but not a second time when its parent's
    // turn comes.
    EXPECT_EQ(journal, (Journal{"screen:created", "screen:enabled"}));
}
