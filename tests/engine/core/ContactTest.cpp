/*
 * Places small spheres in an engine, advances it one physics step at a time and reads from a
 * shared journal which contacts were reported. The tests cover when a contact is reported, which
 * pairs are left out, and what happens once a collider is switched off or destroyed. Reading the
 * journal also empties it, so each check sees only what came since the last.
 */
#include <gtest/gtest.h>

#include "RecordingBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

struct Contacts : ::testing::Test {
    // Outlives the engine, whose teardown still records into it.
    Journal journal;
    Engine engine;

    // With a radius of 0.14, two balls touch when their centres are less than 0.28 apart: 0.6 is
    // clear, 0.1 overlaps.
    SceneObject& Ball(const std::string& name, glm::vec3 at, bool trigger, bool body) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<SphereCollider>(0.14f).SetTrigger(trigger);
        if (body) o.AddComponent<RigidBody>();
        o.AddComponent<RecordingBehaviour>(journal, name);
        return o;
    }
    // Drops the lifecycle hooks that share the journal, keeping the order of the contact lines.
    Journal Contacted() {
        Journal out;
        for (auto& line : journal)
            if (line.find("trigger") != std::string::npos || line.find("collision") != std::string::npos) out.push_back(line);
        journal.clear();
        return out;
    }
};

}  // namespace

TEST_F(Contacts, EnterOnceThenAgainAfterReactivation) {
    SceneObject& head = Ball("head", {0, 0, 0}, false, true);
    SceneObject& fruit = Ball("fruit", {0.6f, 0, 0}, true, false);
    engine.Advance(0.02f);
    EXPECT_TRUE(Contacted().empty());

    head.GetTransform().SetPosition({0.6f, 0, 0});
    engine.Advance(0.02f);
    EXPECT_EQ(Contacted(), (Journal{"head:trigger:fruit", "fruit:trigger:head"}));
    engine.Advance(0.02f);
    EXPECT_TRUE(Contacted().empty());

    // The step taken while the fruit is inactive ends the contact, so coming back on the same spot
    // counts as a new one.
    fruit.SetActive(false);
    engine.Advance(0.02f);
    fruit.SetActive(true);
    engine.Advance(0.02f);
    EXPECT_EQ(Contacted().size(), 2u);
}

TEST_F(Contacts, StaticsNeverTouchAndSolidsCollide) {
    // These overlap, but neither has a rigid body, so no contact is reported.
    Ball("wallA", {0, 0, 0}, true, false);
    Ball("wallB", {0.1f, 0, 0}, true, false);
    engine.Advance(0.02f);
    EXPECT_TRUE(Contacted().empty());

    Ball("bodyA", {5, 0, 0}, false, true);
    // One body in the pair is enough, and with no trigger on either side it is reported as a
    // collision.
    Ball("bodyB", {5.1f, 0, 0}, false, false);
    engine.Advance(0.02f);
    EXPECT_EQ(Contacted(), (Journal{"bodyA:collision:bodyB", "bodyB:collision:bodyA"}));
}

TEST_F(Contacts, IgnoredPairsAndLayers) {
    SceneObject& a = Ball("a", {0, 0, 0}, false, true);
    SceneObject& b = Ball("b", {0.1f, 0, 0}, true, false);
    // Two separate ways to silence a: the pair with b by collider, the pair with c by layers 2 and
    // 3.
    engine.Physics().IgnoreCollision(*a.GetComponent<Collider>(), *b.GetComponent<Collider>());
    SceneObject& c = Ball("c", {0, 0.1f, 0}, true, false);
    c.SetLayer(3);
    a.SetLayer(2);
    engine.Physics().SetLayerCollision(2, 3, false);
    engine.Advance(0.02f);
    EXPECT_TRUE(Contacted().empty());

    std::vector<Collider*> found;
    engine.Physics().OverlapSphere({0, 0, 0}, 0.05f, found);
    // The query doesn't apply those exclusions: b and c, 0.1 away, lie within 0.05 + 0.14 and are
    // found along with a.
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(Contacts, ADestroyedColliderLeavesCleanly) {
    SceneObject& a = Ball("a", {0, 0, 0}, false, true);
    Ball("b", {0.1f, 0, 0}, true, false);
    engine.Advance(0.02f);
    Contacted();
    engine.Destroy(a);
    engine.Advance(0.02f);
    Ball("a2", {0, 0, 0}, false, true);
    engine.Advance(0.02f);
    // b reports a2 as a fresh contact, with nothing left over from the destroyed a.
    EXPECT_EQ(Contacted(), (Journal{"a2:trigger:b", "b:trigger:a2"}));
}
