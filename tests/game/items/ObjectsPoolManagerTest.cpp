/*
 * Checks how an object pool hands out clones, takes them back and calls their hooks. The fixture's
 * fruit clones append their hook calls to a journal, which the tests read one engine frame at a
 * time. An active object that is given back turns inactive at once, waits in a queue, and is free
 * again only after its deactivation hook has run during a frame. At most one activation and one
 * deactivation are served per frame, so the number of frames between a request and a return
 * decides what a test sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/items/ObjectsPoolManager.h"
#include "game/items/PooledObject.h"

using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// A pooled object that writes "<hook> <serial>" for every pool hook, and
// "created <serial>" when its object is made.
class HookRecorder : public PooledObject {
public:
    // The journal is held by reference and must outlive the component. The serial is fixed here
    // and identifies the clone however often it is reused.
    HookRecorder(Journal& journal, int serial) : journal_(journal), serial_(serial) {}
    void OnCreated() override { Note("created"); }
    void OnPooledObjectActivated() override {
        // The override replaces the base hook, so the base version is called explicitly, and the
        // note is written once it has returned.
        PooledObject::OnPooledObjectActivated();
        Note("activated");
    }
    void OnPooledObjectDeactivated() override {
        PooledObject::OnPooledObjectDeactivated();
        Note("deactivated");
    }
    int Serial() const { return serial_; }

private:
    void Note(const char* hook) { journal_.push_back(std::string(hook) + " " + std::to_string(serial_)); }
    Journal& journal_;
    int serial_;
};

// Member order matters: journal is declared before engine and so destroyed after it, which keeps
// the recorders' reference valid while the engine is torn down. The fruit template captures the
// fixture and numbers its clones from 1 in order of creation.
struct Pool : ::testing::Test {
    Journal journal;
    engine::Engine engine;
    int serials = 0;
    engine::Template fruit{"Fruit", [this](SceneObject& o) { o.AddComponent<HookRecorder>(journal, ++serials); }};
    engine::Template plain{"Obstacle", [](SceneObject&) {}};
    ObjectsPoolManager* pool = nullptr;

    // Sets pool, which is null until then, so GetFruit needs this call first. The entries hold
    // pointers to templates, which must stay alive as long as the pool may grow from them.
    void MakePool(std::vector<ObjectsPoolManager::ObjectsPoolProperties> entries) {
        SceneObject& holder = engine.CreateObject("PoolManager");
        pool = &holder.AddComponent<ObjectsPoolManager>(std::move(entries));
    }
    void MakeFruitPool(int initialCount) { MakePool({{&fruit, initialCount}}); }

    SceneObject& GetFruit() { return pool->GetPooledObject(fruit); }
    static int SerialOf(const SceneObject& o) { return o.GetComponent<HookRecorder>()->Serial(); }

    // The pool hooks written during one frame.
    Journal Frame() {
        // Clearing first drops what was written between frames, such as "created 2" from a pool
        // that grew, so the result holds this frame's entries alone.
        journal.clear();
        engine.Advance(0.02f);
        return journal;
    }
    // Inactive objects count too. An object whose destruction has been requested can still be
    // listed in its scene, so it is left out.
    int LiveObjectsNamed(const std::string& name) const {
        int count = 0;
        for (const auto& scene : engine.Scenes())
            for (const auto& object : scene->Objects())
                if (object->Name() == name && !object->IsDestroyRequested()) ++count;
        return count;
    }
};

}  // namespace

TEST_F(Pool, StartsWithInactiveClonesThatWereCreatedAndHeardNothingFromThePool) {
    MakeFruitPool(3);
    // Read without advancing a frame: the clones are made while the pool component is being added.
    EXPECT_EQ(journal, (Journal{"created 1", "created 2", "created 3"}));
    EXPECT_EQ(LiveObjectsNamed("Fruit(Clone)"), 3);
    for (const auto& object : engine.ActiveScene().Objects())
        if (object->Name() == "Fruit(Clone)") {
            EXPECT_FALSE(object->ActiveSelf());
        }
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Pool, HandsOutFreeClonesFirstAndGrowsByOneWhenAllAreInUse) {
    MakeFruitPool(1);
    SceneObject& first = GetFruit();
    // The only clone went to the request above, so the pool has to add clone 2 here.
    SceneObject& second = GetFruit();
    EXPECT_EQ(SerialOf(first), 1);
    EXPECT_EQ(SerialOf(second), 2);
    EXPECT_TRUE(first.ActiveSelf() && second.ActiveSelf());
    EXPECT_EQ(LiveObjectsNamed("Fruit(Clone)"), 2);

    // Both are listed: once given back and free, both are handed out again
    // and nothing new is made.
    pool->DestroyObjectWithPooledChildren(first);
    pool->DestroyObjectWithPooledChildren(second);
    // Deactivations are served one per frame, so two returns need at least two frames before both
    // clones are free.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(SerialOf(GetFruit()), 1);
    EXPECT_EQ(SerialOf(GetFruit()), 2);
    EXPECT_EQ(serials, 2);
}

TEST_F(Pool, PlacesTheObjectItHandsOut) {
    MakeFruitPool(1);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    SceneObject& placed = pool->GetPooledObject(fruit, {0.3f, -0.6f, 5.78f}, turned);
    EXPECT_EQ(SerialOf(placed), 1);
    EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(0.3f, -0.6f, 5.78f));
    // The dot product of two unit quaternions is 1 when they are equal; the tolerance absorbs
    // rounding.
    EXPECT_NEAR(glm::dot(placed.GetTransform().Rotation(), turned), 1.0f, 1e-6f);
}

TEST_F(Pool, RunsOneActivationThenOneDeactivationAfterEachFramesUpdates) {
    MakeFruitPool(2);
    SceneObject& a = GetFruit();
    SceneObject& b = GetFruit();
    EXPECT_EQ(journal.size(), 2u);  // only the two creations so far
    // Both activations are waiting, but one frame serves only the first, so b's hook has to wait
    // for the next frame.
    EXPECT_EQ(Frame(), (Journal{"activated 1"}));
    pool->DestroyPooledObject(a);
    EXPECT_FALSE(a.ActiveSelf());
    // The limit is one of each kind, so b's activation and a's deactivation fit in the same frame,
    // activation first.
    EXPECT_EQ(Frame(), (Journal{"activated 2", "deactivated 1"}));
    pool->DestroyPooledObject(b);
    EXPECT_EQ(Frame(), (Journal{"deactivated 2"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Pool, AnObjectGivenBackStaysInUseUntilItsDeactivationHooksRan) {
    MakeFruitPool(1);
    SceneObject& a = GetFruit();
    Frame();
    pool->DestroyPooledObject(a);
    // a is already inactive, but its deactivation hook has not run, so the pool still counts it as
    // in use and makes clone 2.
    SceneObject& meanwhile = GetFruit();
    EXPECT_NE(&meanwhile, &a);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(Frame(), (Journal{"activated 2", "deactivated 1"}));
    EXPECT_EQ(&GetFruit(), &a);
}

TEST_F(Pool, ABurstOfReturnsIsServedOnePerFrameInOrderAndFreesEachOnlyThen) {
    MakeFruitPool(3);
    SceneObject& a = GetFruit();
    SceneObject& b = GetFruit();
    // Two frames serve the two waiting activations, so the next frame shows a return alone.
    for (int i = 0; i < 2; ++i) Frame();
    pool->DestroyPooledObject(b);
    pool->DestroyPooledObject(a);
    pool->DestroyPooledObject(b);  // twice before its hooks ran: queued once

    EXPECT_EQ(Frame(), (Journal{"deactivated 2"}));
    // b is free now, a is not: the next request takes b, the one after that
    // the never used third clone.
    EXPECT_EQ(&GetFruit(), &b);
    EXPECT_EQ(SerialOf(GetFruit()), 3);
    EXPECT_EQ(Frame(), (Journal{"activated 2", "deactivated 1"}));
    EXPECT_EQ(Frame(), (Journal{"activated 3"}));
    // An empty frame shows that giving b back twice left no second entry behind.
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Pool, GivingBackAPooledRootDetachesItKeepsItsPlaceAndQueuesItOnce) {
    MakeFruitPool(1);
    SceneObject& pickups = engine.CreateObject("PickupsParent");
    pickups.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    SceneObject& a = GetFruit();
    a.GetTransform().SetParent(&pickups.GetTransform(), false);
    // The world position becomes (1.0 + 0.3, 2.0 + 0.3, 0 + 5.78) = (1.3, 2.3, 5.78), and
    // detaching must keep it.
    a.GetTransform().SetLocalPosition({0.3f, 0.3f, 5.78f});
    Frame();

    pool->DestroyObjectWithPooledChildren(a);
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1.3f, 2.3f, 5.78f));
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(Frame(), (Journal{"deactivated 1"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Pool, GivingBackAPlainRootRescuesItsPooledChildrenAndDestroysIt) {
    MakeFruitPool(2);
    SceneObject& holder = engine.CreateObject("Holder");
    SceneObject& a = GetFruit();
    SceneObject& b = GetFruit();
    a.GetTransform().SetParent(&holder.GetTransform());
    // b hangs below a, not directly below the holder, so the rescue has to reach deeper levels and
    // also separate the pooled objects from each other.
    b.GetTransform().SetParent(&a.GetTransform());
    for (int i = 0; i < 2; ++i) Frame();
    const engine::Ref<SceneObject> holderRef = holder.GetRef();

    pool->DestroyObjectWithPooledChildren(holder);
    for (SceneObject* child : {&a, &b}) {
        EXPECT_EQ(child->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(child->ActiveSelf());
    }
    EXPECT_EQ(Frame(), (Journal{"deactivated 1"}));
    // The plain holder is gone after one frame, while b's hook is still waiting for its turn.
    EXPECT_FALSE(holderRef);
    EXPECT_EQ(Frame(), (Journal{"deactivated 2"}));
}

TEST_F(Pool, GivingBackAnInactivePooledRootLeavesItsParentAndQueuesItOnce) {
    MakeFruitPool(2);
    SceneObject& holder = engine.CreateObject("Holder");
    SceneObject& a = GetFruit();
    SceneObject& b = GetFruit();
    a.GetTransform().SetParent(&holder.GetTransform());
    b.GetTransform().SetParent(&holder.GetTransform());
    for (int i = 0; i < 2; ++i) Frame();

    a.SetActive(false);                       // in use, inactive, not queued
    pool->DestroyPooledObject(b);             // in use, inactive, queued
    pool->DestroyObjectWithPooledChildren(a);
    pool->DestroyObjectWithPooledChildren(b);
    EXPECT_EQ(a.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(b.GetTransform().Parent(), &holder.GetTransform());
    // b was queued before a was given back, so its hook runs first. Giving b back again added no
    // second entry.
    EXPECT_EQ(Frame(), (Journal{"deactivated 2"}));
    EXPECT_EQ(Frame(), (Journal{"deactivated 1"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Pool, TemplatesWithoutAPoolCloneOnEveryRequest) {
    struct Case {
        const char* name;
        bool marked;
        bool destroyedWhenGivenBack;
    };
    for (const Case& c : {Case{"unmarked", false, true}, Case{"marked", true, false}}) {
        SCOPED_TRACE(c.name);
        engine::Template loose{c.name, [marked = c.marked](SceneObject& o) {
                                   if (marked) o.AddComponent<PooledObject>();
                               }};
        // The pool is made in the first round and kept for the second. It has an entry for the
        // fruit template only.
        if (!pool) MakeFruitPool(1);
        SceneObject& one = pool->GetPooledObject(loose);
        SceneObject& two = pool->GetPooledObject(loose);
        EXPECT_NE(&one, &two);
        const engine::Ref<SceneObject> ref = one.GetRef();
        pool->DestroyObjectWithPooledChildren(one);
        Frame();
        // The unmarked clone is destroyed when given back. The marked one carries a PooledObject
        // but belongs to no pool, so it is neither destroyed nor deactivated.
        EXPECT_EQ(!ref, c.destroyedWhenGivenBack);
        if (ref) {
            EXPECT_TRUE(ref->ActiveSelf());
        }
    }
    // Still the one initial fruit: requests for the other templates neither used the fruit pool
    // nor made it grow.
    EXPECT_EQ(serials, 1);
}

TEST_F(Pool, TwoTemplatesWithOneNameStopThePoolAtTheSecond) {
    // Clones of both templates get the name "Fruit(Clone)", so the tag is what tells them apart.
    engine::Template red{"Fruit", [](SceneObject& o) {
                             o.SetTag("Red");
                             o.AddComponent<PooledObject>();
                         }};
    engine::Template green{"Fruit", [](SceneObject& o) {
                               o.SetTag("Green");
                               o.AddComponent<PooledObject>();
                           }};
    engine::Template bomb{"Bomb", [](SceneObject& o) { o.AddComponent<PooledObject>(); }};
    engine::ScopedLogCapture log;
    MakePool({{&red, 1}, {&green, 1}, {&bomb, 2}});

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Fruit(Clone)'"));
    EXPECT_EQ(LiveObjectsNamed("Fruit(Clone)"), 1);
    EXPECT_EQ(LiveObjectsNamed("Bomb(Clone)"), 0);
    // The key is the name: the green template reaches the red pool, which
    // grows from its own template.
    EXPECT_EQ(pool->GetPooledObject(green).Tag(), "Red");
    // The one red clone is in use by now, so this request makes the pool grow, and the added clone
    // is red as well.
    EXPECT_EQ(pool->GetPooledObject(green).Tag(), "Red");
    // The bomb has no pool: its clone is not tracked, so giving it back does nothing.
    SceneObject& loose = pool->GetPooledObject(bomb);
    pool->DestroyPooledObject(loose);
    EXPECT_TRUE(loose.ActiveSelf());
}

TEST_F(Pool, GivesBackAfterADelayOfScaledTime) {
    MakeFruitPool(1);
    SceneObject& a = GetFruit();
    pool->DestroyPooledObject(a, 0.5f);
    // 0.4 s of the 0.5 s delay pass here. The 1.0 s at time scale 0 adds nothing, and the final
    // 0.2 s brings the total to 0.6 s.
    engine.Advance(0.4f);
    engine.SetTimeScale(0.0f);
    engine.Advance(1.0f);
    EXPECT_TRUE(a.ActiveSelf());
    engine.SetTimeScale(1.0f);
    engine.Advance(0.2f);
    EXPECT_FALSE(a.ActiveSelf());
}

TEST_F(Pool, DisablingThePoolDestroysEveryCloneInUseOrFree) {
    MakeFruitPool(2);
    SceneObject& inUse = GetFruit();
    GetFruit();
    // The third request exceeds the two initial clones, so the count of zero below also covers a
    // clone added by growth.
    GetFruit();
    const engine::Ref<SceneObject> ref = inUse.GetRef();
    pool->SetEnabled(false);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(LiveObjectsNamed("Fruit(Clone)"), 0);
}

TEST_F(Pool, ACloneDestroyedWithItsParentIsNeverHandedOutAgain) {
    MakeFruitPool(1);
    SceneObject& level = engine.CreateObject("LevelObject");
    GetFruit().GetTransform().SetParent(&level.GetTransform());
    Frame();
    // The clone dies with its parent without being given back. The next request must therefore
    // skip the dead entry and create clone 2.
    engine.Destroy(level);
    Frame();
    EXPECT_EQ(LiveObjectsNamed("Fruit(Clone)"), 0);
    SceneObject& next = GetFruit();
    EXPECT_EQ(SerialOf(next), 2);
    EXPECT_TRUE(next.ActiveSelf());
}
