/*
 * Runs a table of shape pairs through Overlaps and compares the answers with the expected ones,
 * for two spheres, a sphere and a box, and two boxes. One parameterised test body serves the three
 * groups, whose rows reach it through the INSTANTIATE_TEST_SUITE_P blocks. Several rows lie just
 * short of or just past contact, so a small error in a shape's reach flips a result. Shapes that
 * merely touch are expected not to overlap.
 */
#include "engine/physics/Overlap.h"

#include "tests/engine/physics/BoardShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::physics {
namespace {

using board::Ball;
using board::Cell;
using board::Piece;
using board::Turn;

const glm::vec3 kX{1, 0, 0};
const glm::vec3 kY{0, 1, 0};
const glm::vec3 kZ{0, 0, 1};

struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// Swapping the arguments also swaps which shape type comes first, so one mixed row checks both
// sphere against box and box against sphere.
TEST_P(OverlapTable, AgreesInBothOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

// GoogleTest builds test names from this, so row names must be unique within a suite and hold only
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; }

// Two cubes whose faces and edges leave no gap along any face normal, but an
// edge of one passes beside an edge of the other: only the cross product of
// the two edge directions separates them. They overlap once closer than
// sqrt(2) (each reaches sqrt(2)/2 along X) and the face normals stop
// separating them only beyond about 1.91.
Box CrossedEdgeA() { return {{0, 0, 0}, glm::vec3(0.5f), Turn(45, kZ)}; }
Box CrossedEdgeB(float x) { return {{x, 0, 0}, glm::vec3(0.5f), Turn(45, kY)}; }

// Two default balls touch at 0.3 apart, the grid spacing. Half a tolerance closer still counts as
// touching, while 0.29 is an overlap.
INSTANTIATE_TEST_SUITE_P(
    SphereSphere, OverlapTable,
    testing::Values(OverlapCase{"Apart", Ball(Cell(0, 0)), Ball(Cell(2, 0)), false},
                    OverlapCase{"GridNeighboursOnlyTouch", Ball(Cell(7, 3)), Ball(Cell(8, 3)), false},
                    OverlapCase{"WithinToleranceOfTouching", Ball(Cell(0, 0)),
                                Ball(Cell(0, 0) + glm::vec3(0.3f - 0.5f * kContactTolerance, 0, 0)), false},
                    OverlapCase{"ShallowPenetration", Ball(Cell(0, 0)), Ball(Cell(0, 0) + glm::vec3(0.29f, 0, 0)),
                                true},
                    OverlapCase{"DeepContainment", Ball(Cell(0, 0), 1.0f), Ball(Cell(1, 1), 0.01f), true},
                    OverlapCase{"SameCentre", Ball(Cell(4, 4)), Ball(Cell(4, 4), 0.05f), true}),
    CaseName);

// A default piece reaches 0.15 along its axes and 0.212 to an edge seen end on, so a ball at the
// diagonal cell misses with radius 0.2 and hits with 0.22. Turned 45 degrees about Z the piece
// reaches 0.212 along X and meets the ball that starts at 0.25 - 0.05 = 0.20; unturned it stops at
// 0.15.
INSTANTIATE_TEST_SUITE_P(
    SphereBox, OverlapTable,
    testing::Values(OverlapCase{"GridNeighboursOnlyTouch", Piece(Cell(-3, 5)), Ball(Cell(-2, 5)), false},
                    OverlapCase{"PastTheCornerInsideTheBounds", Piece(Cell(0, 0)), Ball(Cell(1, 1), 0.2f), false},
                    OverlapCase{"ReachesTheCorner", Piece(Cell(0, 0)), Ball(Cell(1, 1), 0.22f), true},
                    OverlapCase{"ShallowPenetrationOfAFace", Piece(Cell(0, 0)),
                                Ball(Cell(0, 0) + glm::vec3(0, 0.28f, 0)), true},
                    OverlapCase{"SmallSphereDeepInside", Piece(Cell(0, 0), {1, 0, 0, 0}, glm::vec3(1.0f)),
                                Ball(Cell(1, 0), 0.001f), true},
                    OverlapCase{"BoxInsideSphere", Piece(Cell(0, 0)), Ball(Cell(0, 0), 2.0f), true},
                    OverlapCase{"TurnedAboutZCornerReaches", Piece(Cell(0, 0), Turn(45, kZ)),
                                Ball(Cell(0, 0) + glm::vec3(0.25f, 0, 0), 0.05f), true},
                    OverlapCase{"UnturnedSameSphereMisses", Piece(Cell(0, 0)),
                                Ball(Cell(0, 0) + glm::vec3(0.25f, 0, 0), 0.05f), false},
                    OverlapCase{"TurnedAboutXEdgeReaches", Piece(Cell(0, 0), Turn(45, kX)),
                                Ball(Cell(0, 1), 0.1f), true},
                    OverlapCase{"TurnedAboutXAwayFromSphere", Piece(Cell(0, 0), Turn(45, kX)),
                                Ball(Cell(0, 0) + glm::vec3(0.3f, 0, 0), 0.14f), false}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    BoxBox, OverlapTable,
    testing::Values(OverlapCase{"GridFaceNeighboursOnlyTouch", Piece(Cell(5, 9)), Piece(Cell(6, 9)), false},
                    OverlapCase{"GridDiagonalNeighboursOnlyTouch", Piece(Cell(5, 9)), Piece(Cell(6, 10)), false},
                    OverlapCase{"QuarterTurnedGridNeighboursOnlyTouch", Piece(Cell(5, 9), Turn(90, kZ)),
                                Piece(Cell(5, 10), Turn(90, kX)), false},
                    OverlapCase{"ShallowPenetration", Piece(Cell(0, 0)),
                                Piece(Cell(0, 0) + glm::vec3(0.29f, 0, 0)), true},
                    OverlapCase{"DeepContainment", Piece(Cell(0, 0), Turn(30, {1, 2, 3}), glm::vec3(1.0f)),
                                Piece(Cell(1, 1), Turn(70, {3, 1, 0}), glm::vec3(0.01f)), true},
                    OverlapCase{"TurnedCornerReachesNeighbour", Piece(Cell(0, 0), Turn(45, kZ)), Piece(Cell(1, 0)),
                                true},
                    OverlapCase{"BothTurnedFarEnough", Piece(Cell(0, 0), Turn(45, kZ)),
                                Piece(Cell(0, 0) + glm::vec3(0.43f, 0, 0), Turn(45, kZ)), false},
                    OverlapCase{"BothTurnedCloseEnough", Piece(Cell(0, 0), Turn(45, kZ)),
                                Piece(Cell(0, 0) + glm::vec3(0.41f, 0, 0), Turn(45, kZ)), true},
                    OverlapCase{"CrossedEdgesSeparatedOnlyByEdgeAxis", CrossedEdgeA(), CrossedEdgeB(1.6f), false},
                    OverlapCase{"CrossedEdgesOverlapping", CrossedEdgeA(), CrossedEdgeB(1.3f), true},
                    OverlapCase{"FlatWallAlongBoardEdge",
                                Piece({0, 4.95f, board::kPlaneZ}, {1, 0, 0, 0}, {2.55f, 0.15f, 0.15f}),
                                Piece(Cell(8, 15.5f)), false}),
    CaseName);

}  // namespace
}  // namespace engine::physics
