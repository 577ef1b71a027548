#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "tests/engine/physics/BoardShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::physics {
namespace {

using board::Ball;
using board::Cell;
using board::Piece;

constexpr int kItemLayer = 4;
constexpr int kWallLayer = 7;

// A board with a solid wall piece, a solid obstacle, a fruit trigger, a
// disabled piece, and a piece farther than the probe reaches, all around the
// probe at Cell(0, 0) with radius 0.6.
class OverlapSphereTest : public testing::Test {
protected:
    void SetUp() override {
        world.SetProxy(5, {.shape = Piece(Cell(2, 0)), .layer = kWallLayer});
        world.SetProxy(3, {.shape = Piece(Cell(0, -1)), .layer = 0});
        world.SetProxy(8, {.shape = Ball(Cell(-1, 1)), .layer = kItemLayer, .isTrigger = true});
        world.SetProxy(1, {.shape = Piece(Cell(1, 0)), .enabled = false});
        // Its near face is exactly 0.6 from the probe's centre: touching only.
        world.SetProxy(2, {.shape = Piece(Cell(0, 0) + glm::vec3(0, 0.75f, 0)), .layer = 0});
    }

    std::vector<std::uint32_t> Query(std::uint32_t mask, bool includeTriggers) {
        world.OverlapSphere(Cell(0, 0), 0.6f, mask, includeTriggers, found);
        return found;
    }

    PhysicsWorld world;
    std::vector<std::uint32_t> found{99, 98};  // stale content the query must clear
};

TEST_F(OverlapSphereTest, FindsEnabledOverlappingProxiesInIdOrder) {
    EXPECT_EQ(Query(PhysicsWorld::kAllLayers, true), (std::vector<std::uint32_t>{3, 5, 8}));
    EXPECT_EQ(Query(PhysicsWorld::kAllLayers, false), (std::vector<std::uint32_t>{3, 5}));
}

TEST_F(OverlapSphereTest, LayerMaskSelectsLayers) {
    EXPECT_EQ(Query(1u << kWallLayer, true), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(Query((1u << kItemLayer) | 1u, true), (std::vector<std::uint32_t>{3, 8}));
    EXPECT_EQ(Query(1u << kItemLayer, false), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(Query(0, true), (std::vector<std::uint32_t>{}));
}

TEST_F(OverlapSphereTest, SeesShapesAsLastSetWithoutAStep) {
    world.SetProxy(5, {.shape = Piece(Cell(6, 0)), .layer = kWallLayer});
    world.SetProxy(1, {.shape = Piece(Cell(1, 0)), .enabled = true});
    world.RemoveProxy(3);
    EXPECT_EQ(Query(PhysicsWorld::kAllLayers, false), (std::vector<std::uint32_t>{1}));
}

TEST_F(OverlapSphereTest, BadProbeIsReportedAndFindsNothing) {
    ScopedLogCapture log;
    world.OverlapSphere(Cell(0, 0), -1.0f, PhysicsWorld::kAllLayers, true, found);
    EXPECT_TRUE(found.empty());
    world.OverlapSphere({std::nanf(""), 0, 0}, 0.6f, PhysicsWorld::kAllLayers, true, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sphere overlap query refused because its sphere radius is negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "centre is not a finite point"));
}

}  // namespace
}  // namespace engine::physics
