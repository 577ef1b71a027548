/*
 * Checks where and when the spawner puts fruit and bombs on the board. The tests raise the game
 * manager's events directly, then inspect the items under the pickups parent, the requested sounds
 * and the error log. Cells are predicted rather than fixed, so NextCandidate has to be called
 * after the spawner's previous draws and before the event or frame that makes it draw again. A
 * fruit is tried inside the event call itself, a bomb in a following frame, and a refused cell
 * leads to a new try one frame later.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "SpawnerTestWorld.h"
#include "engine/base/Log.h"

using engine::SceneObject;

namespace {

struct Spawner : SpawnerTestWorld {
    void Commence() { game.GameCommencingEvent.Raise(); }

    // Puts the head at exactly `distance` from the candidate in the board
    // plane, along whichever axis gives that distance without rounding.
    void PutHeadAt(const glm::vec3& candidate, float distance) {
        // The distance limits are exclusive, so an error in the last bit could turn a refused cell
        // into an accepted one. Adding the offset to some coordinates loses bits, which is why
        // directions are tried until the recomputed distance equals the requested one.
        for (glm::vec2 axis : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec3 at = candidate + glm::vec3(axis * distance, 0.0f);
            if (glm::distance(glm::vec2(at), glm::vec2(candidate)) != distance) continue;
            head.GetTransform().SetPosition(at);
            return;
        }
        // FAIL() returns from this helper only; the calling test goes on with the head where it
        // was.
        FAIL() << "no exact head position at " << distance;
    }
    void HeadFarAway() { head.GetTransform().SetPosition({100.0f, 100.0f, 5.78f}); }

    // Clears the board after the first fruit so that a test starts empty.
    void CommenceAndClear() {
        Commence();
        for (SceneObject* item : Items()) pool.DestroyObjectWithPooledChildren(*item);
        // Time for two deactivations at one per frame: when a test loops over cases, the previous
        // round's fruit can be waiting as well as this one.
        Frames(2);
    }
};

// Compares each axis with a tolerance of four float steps, since an exact vec3 comparison could
// fail on the last bit.
void ExpectAt(const SceneObject& object, const glm::vec3& at) {
    const glm::vec3 p = object.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, at.x);
    EXPECT_FLOAT_EQ(p.y, at.y);
    EXPECT_FLOAT_EQ(p.z, at.z);
}

}  // namespace

TEST(SpawnerRounding, RoundsToTheNearestMultipleWithHalvesToEven) {
    struct Case {
        float value, multipleOf, expected;
    };
    // Exact halves: 1.5 -> 2, 2.5 -> 2, -2.5 -> -2, 3.5 -> 4, 0.5 -> 0.
    for (const Case c : {Case{0.75f, 0.5f, 1.0f}, {1.25f, 0.5f, 1.0f}, {-1.25f, 0.5f, -1.0f}, {1.75f, 0.5f, 2.0f},
                         {0.5f, 1.0f, 0.0f}, {-3.5f, 1.0f, -4.0f}})
        EXPECT_EQ(ItemSpawner::RoundToMultipleOf(c.value, c.multipleOf), c.expected) << c.value << " / " << c.multipleOf;
    // Steps such as 0.3 have no exact float value, so these results are compared with a tolerance.
    // For example 0.7 / 0.3 is about 2.33, which rounds to 2 and gives 0.6; 1.3 / 0.15 is about
    // 8.67, which rounds to 9 and gives 1.35.
    for (const Case c : {Case{0.7f, 0.3f, 0.6f}, {0.8f, 0.3f, 0.9f}, {-2.2f, 0.3f, -2.1f}, {4.5f, 0.3f, 4.5f},
                         {1.3f, 0.15f, 1.35f}, {-0.07f, 0.15f, 0.0f}})
        EXPECT_FLOAT_EQ(ItemSpawner::RoundToMultipleOf(c.value, c.multipleOf), c.expected)
            << c.value << " / " << c.multipleOf;
}

TEST_F(Spawner, FirstFruitIsPlacedAtOnceOnTheGridUnderThePickupsParent) {
    // Must come before Commence, which consumes the same random draws; afterwards it would predict
    // the following cell.
    const glm::vec3 cell = NextCandidate(0.3f);
    Commence();
    const auto fruits = ItemsWith<Fruit>();
    ASSERT_EQ(fruits.size(), 1u);
    ExpectAt(*fruits[0], cell);
    const glm::quat expected = engine::Transform::QuatFromEuler({-90.0f, 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(fruits[0]->GetTransform().Rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"COLLECT_FRUIT.wav"});
}

TEST_F(Spawner, FruitCellsCoverTheWholeGridAndNothingBeyond) {
    std::set<long> columns, rows;
    // Only half a grid step of the range rounds to an outermost row: 0.15 of 7.2, or about one
    // draw in 48. That is why far more rounds are run than there are rows.
    for (int i = 0; i < 400; ++i) {
        Commence();
        const auto fruits = ItemsWith<Fruit>();
        ASSERT_EQ(fruits.size(), 1u);
        const glm::vec3 p = fruits[0]->GetTransform().Position();
        const float column = p.x / 0.3f, row = p.y / 0.3f;
        EXPECT_NEAR(column, std::round(column), 1e-4f);
        EXPECT_NEAR(row, std::round(row), 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 5.78f);
        columns.insert(std::lround(column));
        rows.insert(std::lround(row));
        // Each round gives one fruit back and hands one out. A frame serves one hook of each kind,
        // so the pool's queues do not pile up.
        Frames(1);
    }
    // 15 columns from -2.1 to 2.1 and 25 rows from -2.7 to 4.5.
    EXPECT_EQ(columns.size(), 15u);
    EXPECT_EQ(*columns.begin(), -7);
    EXPECT_EQ(*columns.rbegin(), 7);
    EXPECT_EQ(rows.size(), 25u);
    EXPECT_EQ(*rows.begin(), -9);
    EXPECT_EQ(*rows.rbegin(), 15);
}

TEST_F(Spawner, FruitNeedsMoreThan2Point4FromTheHead) {
    struct Case {
        float distance;
        bool accepted;
    };
    // 2.1, 2.4 and 2.7 are neighbouring multiples of the 0.3 grid step. 2.4 itself is refused, so
    // the limit is exclusive.
    for (const Case c : {Case{2.1f, false}, {2.4f, false}, {2.7f, true}}) {
        SCOPED_TRACE(c.distance);
        CommenceAndClear();
        const glm::vec3 cell = NextCandidate(0.3f);
        PutHeadAt(cell, c.distance);
        game.FruitAteEvent.Raise(10, {});
        const auto fruits = ItemsWith<Fruit>();
        if (c.accepted) {
            ASSERT_EQ(fruits.size(), 1u);
            ExpectAt(*fruits[0], cell);
            continue;
        }
        EXPECT_TRUE(fruits.empty());
        // Refused: the next cell is tried after the frame has been drawn.
        HeadFarAway();
        // The refused attempt has used up its draws, so the prediction is made again from the
        // random source's new state.
        const glm::vec3 next = NextCandidate(0.3f);
        Frames(1);
        ASSERT_EQ(ItemsWith<Fruit>().size(), 1u);
        ExpectAt(*ItemsWith<Fruit>()[0], next);
    }
}

TEST_F(Spawner, BombNeedsMoreThan1Point2FromTheHeadAndComesAfterTheFrame) {
    struct Case {
        float distance;
        bool accepted;
    };
    // Bombs use a 0.15 grid, so 1.35 is the first multiple above the limit, and 1.2 itself is
    // refused.
    for (const Case c : {Case{1.2f, false}, {1.35f, true}}) {
        SCOPED_TRACE(c.distance);
        CommenceAndClear();
        game.CreateBombEvent.Raise(1);
        EXPECT_TRUE(ItemsWith<Bomb>().empty());
        // The event alone has drawn nothing yet, so the cell predicted here is the one the next
        // frame tries.
        const glm::vec3 cell = NextCandidate(0.15f);
        PutHeadAt(cell, c.distance);
        Frames(1);
        if (c.accepted) {
            ASSERT_EQ(ItemsWith<Bomb>().size(), 1u);
            ExpectAt(*ItemsWith<Bomb>()[0], cell);
            EXPECT_NEAR(glm::angle(ItemsWith<Bomb>()[0]->GetTransform().Rotation()), 0.0f, 1e-4f);
            continue;
        }
        EXPECT_TRUE(ItemsWith<Bomb>().empty());
        HeadFarAway();
        const glm::vec3 next = NextCandidate(0.15f);
        Frames(1);
        ASSERT_EQ(ItemsWith<Bomb>().size(), 1u);
        ExpectAt(*ItemsWith<Bomb>()[0], next);
    }
}

TEST_F(Spawner, CellsWithinReachOfAnyColliderAreRefused) {
    struct Case {
        const char* what;
        // Distance along x from the cell to the blocker's centre. With a radius of 0.15 the gaps
        // to the surface are 0.15, 0.35 and 0.65, so the spawner's reach lies between the last
        // two.
        float offset;
        bool trigger;
        bool accepted;
    };
    // A body node (solid, on a rigid body) right beside the cell, an item's
    // trigger volume nearby, and a collider just out of reach.
    for (const Case c : {Case{"body node", 0.3f, false, false}, {"trigger volume", 0.5f, true, false},
                         {"out of reach", 0.8f, false, true}}) {
        SCOPED_TRACE(c.what);
        CommenceAndClear();
        const glm::vec3 cell = NextCandidate(0.3f);
        // Added after the head, so the head stays the player's first child. The head is far away
        // and cannot be what causes a refusal.
        SceneObject& blocker = MakeChild(player, "Node");
        blocker.SetTag(Tags::node);
        blocker.AddComponent<engine::RigidBody>();
        blocker.AddComponent<engine::SphereCollider>(0.15f).SetTrigger(c.trigger);
        blocker.GetTransform().SetPosition(cell + glm::vec3(c.offset, 0.0f, 0.0f));
        game.FruitAteEvent.Raise(10, {});
        EXPECT_EQ(ItemsWith<Fruit>().size(), c.accepted ? 1u : 0u);
        // Deactivated first so that the collider is out of the way for the retry in the next
        // frame, whenever the destruction itself is carried out.
        blocker.SetActive(false);
        engine.Destroy(blocker);
        Frames(1);
        // A refused fruit has been placed by the retry in that frame and an accepted one is still
        // there, so both cases end with one.
        EXPECT_EQ(ItemsWith<Fruit>().size(), 1u);
    }
}

TEST_F(Spawner, CommenceEmptiesTheBoardBeforeTheFirstFruit) {
    Commence();
    Frames(2);
    SceneObject& oldFruit = *ItemsWith<Fruit>().at(0);
    SceneObject& oldBomb = pool.GetPooledObject(bombTemplate, {0.0f, 0.0f, 5.78f}, glm::quat(1, 0, 0, 0));
    oldBomb.GetTransform().SetParent(&pickupsParentObject.GetTransform(), true);
    Frames(2);
    // Both leftovers sit on the cell the new game's first fruit will get, so
    // that fruit can only be placed there at once if they are gone first.
    const glm::vec3 cell = NextCandidate(0.3f);
    oldFruit.GetTransform().SetPosition(cell);
    oldBomb.GetTransform().SetPosition(cell + glm::vec3(0.3f, 0.0f, 0.0f));

    Commence();

    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    // The old fruit was given back during this same call and stays in use until its deactivation
    // hook has run, so the pool has to supply another clone.
    EXPECT_NE(items[0], &oldFruit);
    ExpectAt(*items[0], cell);
    for (SceneObject* left : {&oldFruit, &oldBomb}) {
        EXPECT_FALSE(left->ActiveSelf());
        EXPECT_EQ(left->GetTransform().Parent(), nullptr);
    }
}

TEST_F(Spawner, EatenFruitIsReplacedWithinTheSameCallAndSoundsEatFruit) {
    CommenceAndClear();
    // Drops the sound of the fruit placed by CommenceAndClear, so the list checked below starts
    // empty.
    audio.ClearRequests();
    const glm::vec3 cell = NextCandidate(0.3f);
    game.FruitAteEvent.Raise(10, {1.0f, 1.0f, 5.78f});
    ASSERT_EQ(ItemsWith<Fruit>().size(), 1u);
    ExpectAt(*ItemsWith<Fruit>()[0], cell);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"EAT_FRUIT.wav"});
}

TEST_F(Spawner, RefusedCellPlaysNothingUntilTheItemIsPlaced) {
    CommenceAndClear();
    audio.ClearRequests();
    // 1.0 is well under the fruit limit of 2.4. The prediction reads a copy of the random source,
    // so the spawner will try this very cell.
    PutHeadAt(NextCandidate(0.3f), 1.0f);
    game.FruitAteEvent.Raise(10, {});
    EXPECT_TRUE(Sounds().empty());
    HeadFarAway();
    Frames(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"EAT_FRUIT.wav"});
}

TEST_F(Spawner, BombWaveOfThreePlacesOneBombPerFrame) {
    CommenceAndClear();
    audio.ClearRequests();
    game.CreateBombEvent.Raise(3);
    EXPECT_TRUE(ItemsWith<Bomb>().empty());
    // A refused cell costs a frame, so the three bombs may take more than
    // three frames; never do two appear in the same one.
    std::size_t placed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const std::size_t now = ItemsWith<Bomb>().size();
        // The subtraction is unsigned: if a bomb vanished, the difference would wrap to a huge
        // number and fail here too.
        EXPECT_LE(now - placed, 1u) << "frame " << frame;
        placed = now;
    }
    EXPECT_EQ(placed, 3u);
    EXPECT_EQ(Sounds(), std::vector<std::string>(3, "SPAWN_BOMB.wav"));
    EXPECT_EQ(spawner.bombAmount, 0);
    const auto bombs = ItemsWith<Bomb>();
    EXPECT_EQ(std::set<SceneObject*>(bombs.begin(), bombs.end()).size(), 3u);
}

TEST_F(Spawner, GameOverGivesBackEveryItem) {
    Commence();
    game.CreateBombEvent.Raise(2);
    // Two bombs at one per frame leave one spare frame for a refused cell.
    Frames(3);
    // Keeps the pointers, because items that are given back leave the parent and Items() no longer
    // finds them.
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    game.GameOverEvent.Raise();
    EXPECT_TRUE(Items().empty());
    for (SceneObject* item : items) EXPECT_FALSE(item->ActiveSelf());
}

TEST_F(Spawner, MisconfiguredContentIsReportedAndNothingIsPlaced) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and reach the fixture through
        // their argument.
        void (*breakIt)(Spawner&);
        const char* message;
    };
    const Case cases[] = {
        {"no fruit template", [](Spawner& w) { w.spawner.pickups.clear(); },
         "ItemSpawner on 'Spawner' has no template at pickups entry 0"},
        {"no pool", [](Spawner& w) { w.game.ObjectsPoolManager = nullptr; },
         "ItemSpawner on 'Spawner' found no object pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommenceAndClear();
        // Capturing starts after a healthy commence, so a message found below comes from the
        // broken setup.
        engine::ScopedLogCapture log;
        c.breakIt(*this);
        game.FruitAteEvent.Raise(10, {});
        // Several frames, so that a later retry that placed something would show up.
        Frames(3);
        EXPECT_TRUE(Items().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        // Both settings are restored whichever one was broken, because the next round commences
        // with the same fixture.
        game.ObjectsPoolManager = pool.RefAs<ObjectsPoolManager>();
        spawner.pickups = {{ItemType::Fruit, &fruitTemplate}, {ItemType::Bomb, nullptr}, {ItemType::BigBomb, &bombTemplate}};
    }
}

TEST_F(Spawner, MissingPickupsParentIsReported) {
    engine::ScopedLogCapture log;
    // The world has already run a frame with the tag in place, so the error shows that the parent
    // is looked up by tag at or after the commence.
    pickupsParentObject.SetTag("Untagged");
    Commence();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "found no object tagged \"PickupsParent\""));
    EXPECT_TRUE(Items().empty());
}
