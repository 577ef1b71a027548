/*
 * Checks that edits to a transform hierarchy, to active flags, layers and colliders show up in
 * physics queries and contacts. A fixture builds a small scene, and its query helper turns the
 * colliders found at a point into object names. The first test walks through a table of edits in
 * order, each made on top of those before it, and queries both at once and after a frame. The
 * second adds a rigid body two levels above a collider that has not moved and reads the resulting
 * collision from a shared journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "RecordingBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"

using namespace engine;

namespace {

// A ball two levels down a hierarchy (top -> mid -> ball) and a box beside
// it. The physics system hands the world only the colliders whose hierarchy
// changed; every change below must still reach the world, whichever level of
// the hierarchy it is made at.
struct PhysicsSync : ::testing::Test {
    // Declared before the engine so that it is destroyed after it: recorders on the engine's
    // objects hold a reference to this vector.
    std::vector<std::string> journal;
    Engine engine;
    SceneObject& top = engine.CreateObject("top");
    SceneObject& mid = engine.CreateObject("mid");
    SceneObject& ball = engine.CreateObject("ball");
    SceneObject& box = engine.CreateObject("box");
    SphereCollider* sphere = nullptr;

    // With false, SetParent keeps the local values, so the offsets add up: top at 0, mid at 1,
    // ball at (2, 0, 0), clear of the box at x = 5.
    void SetUp() override {
        mid.GetTransform().SetParent(&top.GetTransform(), false);
        mid.GetTransform().SetLocalPosition({1, 0, 0});
        ball.GetTransform().SetParent(&mid.GetTransform(), false);
        ball.GetTransform().SetLocalPosition({1, 0, 0});
        sphere = &ball.AddComponent<SphereCollider>(0.2f);
        box.GetTransform().SetPosition({5, 0, 0});
        box.AddComponent<BoxCollider>(glm::vec3(1.0f));
    }

    // Queries the world directly and runs no frame, so a change made just before the call must
    // already count. The probe is a sphere of radius 0.05, which means a collider is found only
    // when its surface comes that close to the point.
    std::vector<std::string> Found(glm::vec3 at, std::uint32_t layers = PhysicsSystem::kAllLayers) {
        std::vector<Collider*> found;
        engine.Physics().OverlapSphere(at, 0.05f, found, layers);
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->Owner().Name());
        return names;
    }
};

using Names = std::vector<std::string>;

struct Change {
    const char* what;
    std::function<void(PhysicsSync&)> apply;
    glm::vec3 probe;  // where the ball (or nothing) is found afterwards
    Names expected;
    // One bit per layer: 1u << 3 finds colliders on layer 3 and nothing else.
    std::uint32_t layers = PhysicsSystem::kAllLayers;
};

}  // namespace

TEST_F(PhysicsSync, EveryChangeUpAColliderHierarchyReachesTheWorld) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The row order matters, as positions carry over. After the turn the middle is at (1, 1, 0)
    // and the ball's offset points along Y, giving (1, 2, 0). Scale 2 doubles the offset, giving
    // (1, 3, 0), and the radius, giving 0.4, so a probe 0.3 away hits where 0.2 + 0.05 would miss.
    // The centre's 0.5 becomes one unit along Y: (1, 4, 0).
    const Change changes[] = {
        {"as built", [](PhysicsSync&) {}, {2, 0, 0}, {"ball"}},
        {"the top moves", [](PhysicsSync& t) { t.top.GetTransform().SetPosition({0, 1, 0}); }, {2, 1, 0}, {"ball"}},
        {"the old place is empty", [](PhysicsSync&) {}, {2, 0, 0}, {}},
        {"the middle turns", [&](PhysicsSync& t) { t.mid.GetTransform().SetLocalRotation(quarterTurn); }, {1, 2, 0}, {"ball"}},
        {"the middle grows", [](PhysicsSync& t) { t.mid.GetTransform().SetLocalScale(glm::vec3(2)); }, {1, 3, 0}, {"ball"}},
        {"the grown ball is larger", [](PhysicsSync&) {}, {1.3f, 3, 0}, {"ball"}},
        {"the top is switched off", [](PhysicsSync& t) { t.top.SetActive(false); }, {1, 3, 0}, {}},
        {"and on again", [](PhysicsSync& t) { t.top.SetActive(true); }, {1, 3, 0}, {"ball"}},
        {"the collider's centre moves", [](PhysicsSync& t) { t.sphere->SetCenter({0.5f, 0, 0}); }, {1, 4, 0}, {"ball"}},
        {"the collider shrinks", [](PhysicsSync& t) { t.sphere->SetRadius(0.01f); }, {1.3f, 4, 0}, {}},
        {"the collider is switched off", [](PhysicsSync& t) { t.sphere->SetEnabled(false); }, {1, 4, 0}, {}},
        {"and on again", [](PhysicsSync& t) { t.sphere->SetEnabled(true); }, {1, 4, 0}, {"ball"}},
        {"the ball changes layer", [](PhysicsSync& t) { t.ball.SetLayer(3); }, {1, 4, 0}, {}, 1u << 0},
        {"on its new layer", [](PhysicsSync&) {}, {1, 4, 0}, {"ball"}, 1u << 3},
        {"the ball leaves the hierarchy", [](PhysicsSync& t) { t.ball.GetTransform().SetParent(nullptr, true); }, {1, 4, 0}, {"ball"}},
        {"the top moves without it", [](PhysicsSync& t) { t.top.GetTransform().SetPosition({0, -5, 0}); }, {1, 4, 0}, {"ball"}},
        // Keeping its local place (1, 3, 0), turn and scale, and its centre's offset.
        {"the ball joins the box", [](PhysicsSync& t) { t.ball.GetTransform().SetParent(&t.box.GetTransform(), false); }, {6, 4, 0}, {"ball"}},
        {"the box moves and takes it along", [](PhysicsSync& t) { t.box.GetTransform().SetPosition({7, 0, 0}); }, {8, 4, 0}, {"ball"}},
        {"the box is found where it went", [](PhysicsSync&) {}, {7, 0, 0}, {"box"}},
        {"the ball is destroyed", [](PhysicsSync& t) { t.engine.Destroy(t.ball); }, {8, 4, 0}, {}},
    };
    for (const Change& change : changes) {
        // Nothing is reset between rows; inserting or moving a row shifts the probes of those that
        // follow.
        change.apply(*this);
        EXPECT_EQ(Found(change.probe, change.layers), change.expected) << change.what;
        // The same after a frame's physics steps have handed over the shapes.
        engine.Advance(0.02f);
        EXPECT_EQ(Found(change.probe, change.layers), change.expected) << change.what << ", after a frame";
    }
}

TEST_F(PhysicsSync, ARigidBodyAddedAboveAStillColliderMakesItTouch) {
    SceneObject& wall = engine.CreateObject("wall");
    // The same point as the ball's centre, so the two spheres overlap from the start and neither
    // has to move.
    wall.GetTransform().SetPosition({2, 0, 0});
    wall.AddComponent<SphereCollider>(0.2f);
    wall.AddComponent<RecordingBehaviour>(journal, "wall");
    engine.Advance(0.02f);
    const auto collisions = [&] {
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.find("collision") != std::string::npos; });
    };
    // Neither side has a rigid body: the two overlap without touching.
    EXPECT_EQ(collisions(), 0) << ::testing::PrintToString(journal);
    // The body goes on the root, yet the collider it affects sits two levels below, and no
    // transform changes that could prompt an update.
    top.AddComponent<RigidBody>();
    engine.Advance(0.02f);
    // Just one line is expected because only the wall carries a recorder; the ball's side of the
    // contact leaves no trace.
    EXPECT_EQ(collisions(), 1) << ::testing::PrintToString(journal);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "wall:collision:ball"), 1);
}
