/*
 * Drives a PhysicsWorld through its public calls and checks which pairs it reports as new
 * contacts, which it holds as touching and what it refuses. Tests set proxies by id, call Step,
 * then read NewContacts, which lists a pair on the step where it starts to touch, and AreTouching,
 * which stays true while the contact lasts. Further tests cover layers, ignored pairs, moving a
 * sphere by its centre, and bad input that must be logged and leave the world as it was.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "tests/engine/physics/BoardShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::physics {

// Stands outside the unnamed namespace because argument-dependent lookup for Contact searches
// engine::physics, where GoogleTest has to find it.
void PrintTo(const Contact& c, std::ostream* out) {
    *out << "{" << c.first << ", " << c.second << (c.isTrigger ? ", trigger}" : ", solid}");
}

namespace {

using board::Ball;
using board::Cell;
using board::Piece;

// Overlaps a ball or piece at Cell(column, row) by a clear margin.
glm::vec3 Near(float column, float row) { return Cell(column, row) + glm::vec3(0.2f, 0, 0); }

// A pair needs at least one side built like this, with onRigidBody set, before the world reports a
// contact for it.
ProxyDesc Body(const Shape& shape, bool isTrigger = false, int layer = 0) {
    return {.shape = shape, .layer = layer, .isTrigger = isTrigger, .onRigidBody = true};
}
// Two proxies built like this never touch each other, however much they overlap; see
// StaticProxiesNeverTouchEachOther.
ProxyDesc Fixed(const Shape& shape, bool isTrigger = false, int layer = 0) {
    return {.shape = shape, .layer = layer, .isTrigger = isTrigger, .onRigidBody = false};
}

class ContactsTest : public testing::Test {
protected:
    // Copies the contacts into a vector so that they can be compared with an expected list, order
    // included.
    std::vector<Contact> StepContacts() {
        world.Step();
        return {world.NewContacts().begin(), world.NewContacts().end()};
    }

    PhysicsWorld world;
    const std::vector<Contact> none;
};

TEST_F(ContactsTest, PairEntersOnceWhileItKeepsTouching) {
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    world.SetProxy(2, Fixed(Ball(Near(0, 0)), true));

    // The lower id comes first in a contact, whichever side is the rigid body.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 2, true}}));
    for (int step = 0; step < 3; ++step) {
        // Setting a known id again replaces its description without ending the contact: the ball
        // drifts by 0, 0.01 and 0.02 and stays well inside the other, so nothing new is reported.
        world.SetProxy(1, Body(Ball(Cell(0, 0) + glm::vec3(0.01f * step, 0, 0))));
        EXPECT_EQ(StepContacts(), none);
        // The ids are given in the opposite order to the contact, since touching has no direction.
        EXPECT_TRUE(world.AreTouching(2, 1));
    }
}

TEST_F(ContactsTest, PairEntersAgainAfterSeparating) {
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    world.SetProxy(2, Fixed(Piece(Near(0, 0))));
    ASSERT_EQ(StepContacts().size(), 1u);

    // Five cells away is far beyond reach, so the step drops the pair. Without that the return
    // below would not count as a new contact.
    world.SetProxy(1, Body(Ball(Cell(5, 0))));
    EXPECT_EQ(StepContacts(), none);
    EXPECT_FALSE(world.AreTouching(1, 2));

    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 2, false}}));
}

// Taking a proxy away and bringing it back, by removal or by disabling.
struct AbsenceCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; both take the
    // same arguments although removal has no use for the description.
    void (*takeAway)(PhysicsWorld&, std::uint32_t id, const ProxyDesc& desc);
};

const AbsenceCase kAbsences[] = {
    {"removed", [](PhysicsWorld& w, std::uint32_t id, const ProxyDesc&) { w.RemoveProxy(id); }},
    {"disabled",
     [](PhysicsWorld& w, std::uint32_t id, const ProxyDesc& desc) {
         ProxyDesc off = desc;
         // Shape, layer and trigger flag stay as they were, so switching off is the one difference
         // the world sees.
         off.enabled = false;
         w.SetProxy(id, off);
     }},
};

TEST_F(ContactsTest, AbsentProxyDropsItsPairsAndEntersAgainOnReturn) {
    for (const AbsenceCase& absence : kAbsences) {
        SCOPED_TRACE(absence.name);
        // A fresh world for each way of taking away, so no pair or id is left over from the
        // previous one.
        PhysicsWorld w;
        const ProxyDesc head = Body(Ball(Cell(0, 0)));
        const ProxyDesc wall = Fixed(Piece(Near(0, 0)), true);
        const ProxyDesc node = Fixed(Ball(Cell(0, 0) - glm::vec3(0.2f, 0, 0)), true);
        w.SetProxy(1, head);
        w.SetProxy(2, wall);
        w.SetProxy(3, node);
        w.Step();
        // The head meets the wall and the node. Wall and node are both fixed, so they add no third
        // pair.
        ASSERT_EQ(w.NewContacts().size(), 2u);

        absence.takeAway(w, 2, wall);
        // The pair is gone as soon as the proxy is, before any further Step.
        EXPECT_FALSE(w.AreTouching(1, 2));
        EXPECT_TRUE(w.AreTouching(1, 3)) << "the head's other pair is kept";
        w.Step();
        EXPECT_TRUE(w.NewContacts().empty());

        w.SetProxy(2, wall);
        w.Step();
        // Only the wall enters again. The head and the node touched throughout, so their pair is
        // not new.
        EXPECT_EQ(std::vector<Contact>(w.NewContacts().begin(), w.NewContacts().end()),
                  (std::vector<Contact>{{1, 2, true}}));
    }
}

TEST_F(ContactsTest, StaticProxiesNeverTouchEachOther) {
    world.SetProxy(1, Fixed(Piece(Cell(0, 0))));
    world.SetProxy(2, Fixed(Piece(Near(0, 0)), true));
    world.SetProxy(3, Fixed(Ball(Near(0, 0))));
    EXPECT_EQ(StepContacts(), none);

    // The same ball in the same place, now on a rigid body, meets both pieces. The pieces still
    // ignore each other.
    world.SetProxy(3, Body(Ball(Near(0, 0))));
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 3, false}, {2, 3, true}}));
}

TEST_F(ContactsTest, ContactIsTriggerWhenEitherSideIsATrigger) {
    // Four separate pairs: (rigid side trigger?, other side trigger?).
    const bool sides[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (std::uint32_t pair = 0; pair < 4; ++pair) {
        // Ten cells between pairs keep them from meeting, so the four contacts are independent.
        const float column = 10.0f * static_cast<float>(pair);
        world.SetProxy(2 * pair, Body(Ball(Cell(column, 0)), sides[pair][0]));
        world.SetProxy(2 * pair + 1, Fixed(Piece(Near(column, 0)), sides[pair][1]));
    }
    // Pair n uses ids 2n and 2n + 1, so the expected list follows the rows of the table: only the
    // pair with no trigger on either side is solid.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{0, 1, false}, {2, 3, true}, {4, 5, true}, {6, 7, true}}));
}

TEST_F(ContactsTest, ContactsAreOrderedByIdsWhateverTheOrderOfAdding) {
    world.SetProxy(1000, Fixed(Ball(Near(0, 0))));
    world.SetProxy(42, Body(Ball(Cell(0, 0))));
    world.SetProxy(7, Fixed(Piece(Cell(0, 0) - glm::vec3(0.25f, 0, 0))));
    // At 0.28 from ball 42 this just overlaps it, the reach being 0.3, but it misses ball 1000,
    // which is sqrt(0.2² + 0.28²) = 0.344 away.
    world.SetProxy(3, Body(Ball(Cell(0, 0) + glm::vec3(0, 0.28f, 0))));
    // Sorted by the first id and then the second, though the proxies were added as 1000, 42, 7, 3.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{3, 42, false}, {7, 42, false}, {42, 1000, false}}));
}

// Proxies are found by id after others before them came and went, with ids
// small and large: each body ball rests on the piece of its own column only.
TEST_F(ContactsTest, ProxiesAreFoundByIdAfterOthersComeAndGo) {
    // Neighbours form a pair, body first and piece second, in columns 0, 3, 6, 9 and 12. The last
    // two ids do not fit a signed 32-bit integer.
    const std::uint32_t ids[] = {1, 2, 3, 4, 5, 6, 70000, 70001, 4000000000u, 4000000001u};
    for (std::uint32_t pair = 0; pair < 5; ++pair) {
        world.SetProxy(ids[2 * pair], Body(Ball(Cell(static_cast<float>(3 * pair), 0))));
        world.SetProxy(ids[2 * pair + 1], Fixed(Piece(Near(static_cast<float>(3 * pair), 0))));
    }
    EXPECT_EQ(StepContacts().size(), 5u);
    // Take out the first pair and one more body, then move every body still
    // there well away from the pieces.
    for (std::uint32_t id : {1u, 2u, 5u}) EXPECT_TRUE(world.RemoveProxy(id));
    // Bodies 1 and 5 were removed and must not be set again here, or the count of proxies and the
    // contacts below would change.
    for (std::uint32_t pair = 0; pair < 5; ++pair)
        if (world.HasProxy(ids[2 * pair]))
            world.SetProxy(ids[2 * pair], Body(Ball(Cell(static_cast<float>(3 * pair), 5))));
    EXPECT_EQ(StepContacts(), none);
    // Back on their pieces, the one taken out too, and a newcomer between them.
    for (std::uint32_t pair = 1; pair < 5; ++pair)
        world.SetProxy(ids[2 * pair], Body(Ball(Cell(static_cast<float>(3 * pair), 0))));
    // Id 2 returns in another column, on top of piece 6, so it must pair with body 5 and not with
    // anything from its old place.
    world.SetProxy(2, Fixed(Piece(Near(6, 0))));
    // Body 5 meets both pieces of column 6 and stands second in one contact and first in the
    // other, as the ids decide.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{2, 5, false}, {3, 4, false}, {5, 6, false}, {70000, 70001, false},
                                                   {4000000000u, 4000000001u, false}}));
    for (std::uint32_t id : ids) EXPECT_EQ(world.HasProxy(id), id != 1) << id;
    // Ten ids less id 1, the only one not brought back.
    EXPECT_EQ(world.ProxyCount(), 9u);
}

// Moving a sphere by its centre alone does what setting its whole moved
// description does: two worlds, one moved each way, touch alike at each move.
TEST(PhysicsWorldMoves, MovingASphereMatchesSettingItAnew) {
    PhysicsWorld moved, set;
    for (PhysicsWorld* w : {&moved, &set}) {
        // Trigger flag and layer differ from the defaults, so a move that lost either could show
        // up in the comparison.
        w->SetProxy(1, Body(Ball(Cell(0, 0)), true, 2));
        w->SetProxy(2, Fixed(Piece(Cell(2, 0))));
        w->SetProxy(3, Fixed(Ball(Cell(0, 2)), true));
    }
    // The ball first only touches the piece, then overlaps it, leaves it, lands on the other ball,
    // stays there for a step and ends clear of both.
    const glm::vec3 path[] = {Cell(1, 0), Cell(2, 0) - glm::vec3(0.1f, 0, 0), Cell(2, 1), Cell(0, 2), Cell(0, 2), Cell(5, 5)};
    for (const glm::vec3& at : path) {
        EXPECT_TRUE(moved.MoveSphere(1, at));
        set.SetProxy(1, Body(Ball(at), true, 2));
        moved.Step();
        set.Step();
        EXPECT_EQ(std::vector<Contact>(moved.NewContacts().begin(), moved.NewContacts().end()),
                  std::vector<Contact>(set.NewContacts().begin(), set.NewContacts().end()))
            << at.x << ", " << at.y;
        // A small probe at the new centre also compares where queries find the ball, apart from
        // the contacts of the step.
        std::vector<std::uint32_t> a, b;
        moved.OverlapSphere(at, 0.05f, PhysicsWorld::kAllLayers, true, a);
        set.OverlapSphere(at, 0.05f, PhysicsWorld::kAllLayers, true, b);
        EXPECT_EQ(a, b) << at.x << ", " << at.y;
    }
}

TEST(PhysicsWorldMoves, OnlyAKnownSphereMovesAndOnlyToAFinitePoint) {
    ScopedLogCapture log;
    PhysicsWorld world;
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    world.SetProxy(2, Fixed(Piece(Cell(3, 0))));
    // Three refusals in turn: an id never set, a box, and a centre that is not a finite point.
    EXPECT_FALSE(world.MoveSphere(9, Cell(1, 0)));
    EXPECT_FALSE(world.MoveSphere(2, Cell(0, 0)));
    EXPECT_FALSE(world.MoveSphere(1, {std::nanf(""), 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "proxy 1 refused because its sphere centre is not a finite point"));
    // Both keep what they had: the ball still sits where it was set.
    std::vector<std::uint32_t> found;
    world.OverlapSphere(Cell(0, 0), 0.05f, PhysicsWorld::kAllLayers, true, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{1}));
    world.OverlapSphere(Cell(3, 0), 0.05f, PhysicsWorld::kAllLayers, true, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{2}));
}

TEST_F(ContactsTest, LayerMatrixDecidesWhichLayersTouch) {
    world.SetProxy(1, Body(Ball(Cell(0, 0)), false, 3));
    world.SetProxy(2, Fixed(Piece(Near(0, 0)), false, 5));
    world.SetProxy(3, Fixed(Piece(Cell(0, 0) - glm::vec3(0.2f, 0, 0)), false, 3));

    // Set as (5, 3) and read back as (3, 5), because the matrix is symmetric. Layer 3 still meets
    // itself.
    world.SetLayersCollide(5, 3, false);
    EXPECT_FALSE(world.LayersCollide(3, 5));
    EXPECT_TRUE(world.LayersCollide(3, 3));
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 3, false}}));

    world.SetLayersCollide(3, 5, true);
    // Allowing the layers again is enough for the overlapping pair to enter on the next step,
    // without either proxy moving.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 2, false}}));
}

TEST_F(ContactsTest, IgnoredPairNeverTouches) {
    // The head, the node right behind it and a later node that the head runs into.
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    // Proxies 2 and 3 are both bodies but lie 0.4 apart, beyond their reach of 0.3, so they never
    // pair with each other.
    world.SetProxy(2, Body(Ball(Near(0, 0)), true));
    world.SetProxy(3, Body(Ball(Cell(0, 0) - glm::vec3(0.2f, 0, 0)), true));
    world.SetPairIgnored(2, 1, true);
    EXPECT_TRUE(world.IsPairIgnored(1, 2));

    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 3, true}}));
    for (int step = 0; step < 3; ++step) EXPECT_EQ(StepContacts(), none);

    world.SetPairIgnored(1, 2, false);
    // The pair overlapped all along, yet it counts as new once it is no longer ignored.
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 2, true}}));
}

TEST_F(ContactsTest, IgnoredPairOutlivesDisablingButNotRemoval) {
    const ProxyDesc node = Body(Ball(Near(0, 0)), true);
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    // The ignore is kept by id, so it can be set before the proxy exists and applies from its
    // first step.
    world.SetPairIgnored(1, 2, true);  // before the node exists
    world.SetProxy(2, node);
    EXPECT_EQ(StepContacts(), none);

    ProxyDesc off = node;
    off.enabled = false;
    world.SetProxy(2, off);
    world.Step();
    world.SetProxy(2, node);
    EXPECT_EQ(StepContacts(), none);

    // Removal forgets the ignore, so a later proxy that reuses the id starts without it.
    world.RemoveProxy(2);
    world.SetProxy(2, node);
    EXPECT_FALSE(world.IsPairIgnored(1, 2));
    EXPECT_EQ(StepContacts(), (std::vector<Contact>{{1, 2, true}}));

    // An id removed before it was ever set loses its ignores too.
    world.SetPairIgnored(1, 3, true);
    // Returns false as there is no such proxy, but still clears the ignore kept for the id.
    EXPECT_FALSE(world.RemoveProxy(3));
    EXPECT_FALSE(world.IsPairIgnored(1, 3));
}

struct BadDesc {
    const char* name;
    ProxyDesc desc;
    // A part of the message expected in the log, so changing that wording in the world breaks
    // these rows.
    const char* problem;
};

TEST(PhysicsWorldInput, BadDescriptionIsReportedAndTheProxyKeepsItsState) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BadDesc cases[] = {
        {"negative radius", Body(Ball(Cell(0, 0), -0.1f)), "radius is negative"},
        {"infinite radius", Body(Ball(Cell(0, 0), inf)), "radius is not finite"},
        {"centre not a number", Body(Ball({nan, 0, 0})), "centre is not a finite point"},
        {"negative half extent", Body(Piece(Cell(0, 0), {1, 0, 0, 0}, {0.1f, -0.1f, 0.1f})), "negative half extent"},
        {"zero rotation", Body(Piece(Cell(0, 0), {0, 0, 0, 0})), "rotation has no usable length"},
        {"layer too high", Body(Ball(Cell(0, 0)), false, 32), "layer is outside 0..31"},
        {"negative layer", Body(Ball(Cell(0, 0)), false, -1), "layer is outside 0..31"},
    };
    for (const BadDesc& bad : cases) {
        SCOPED_TRACE(bad.name);
        PhysicsWorld world;
        world.SetProxy(9, Body(Ball(Cell(0, 0))));
        world.SetProxy(10, Fixed(Ball(Near(0, 0))));
        world.Step();
        // The pair must be touching beforehand; otherwise the checks after the refusal would prove
        // nothing.
        ASSERT_TRUE(world.AreTouching(9, 10));

        ScopedLogCapture log;
        EXPECT_FALSE(world.SetProxy(9, bad.desc));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "proxy 9"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad.problem));

        world.Step();
        // A refused description must not drop and re-enter the pair, which would show up here as a
        // new contact.
        EXPECT_TRUE(world.NewContacts().empty());
        EXPECT_TRUE(world.AreTouching(9, 10)) << "the old shape still stands";
        // For an id not yet known, refusal must create nothing.
        EXPECT_FALSE(world.SetProxy(11, bad.desc));
        EXPECT_FALSE(world.HasProxy(11));
    }
}

TEST(PhysicsWorldInput, BadLayersAndPairsAreReported) {
    PhysicsWorld world;
    ScopedLogCapture log;
    world.SetLayersCollide(0, 32, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers 0 and 32"));
    // A refused call must leave valid layers alone, so layer 0 still collides with every layer,
    // itself included.
    for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) EXPECT_TRUE(world.LayersCollide(0, layer));

    world.SetPairIgnored(4, 4, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "proxy 4 paired with itself"));
    EXPECT_FALSE(world.IsPairIgnored(4, 4));
}

TEST(PhysicsWorldInput, BadCellSizeFallsBackToTheDefault) {
    ScopedLogCapture log;
    PhysicsWorld world(0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cell size"));
    // The world must still work after the refusal, so an ordinary pair has to be found with the
    // default size.
    world.SetProxy(1, Body(Ball(Cell(0, 0))));
    world.SetProxy(2, Fixed(Ball(Near(0, 0))));
    world.Step();
    EXPECT_EQ(world.NewContacts().size(), 1u);
}

}  // namespace
}  // namespace engine::physics
