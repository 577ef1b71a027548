/*
 * Pins down how positions in level data map to board cells, and which obstacles a footprint
 * refuses. The first test fixes the grid itself, and the later ones rely on it when they compare
 * the cells covered with blocks counted from a lower-left cell. Cells reports in two ways: it
 * returns no reason and fills the list, or returns a reason and leaves the list empty. Neither the
 * grid lookup nor Cells limits its result to the board, so that test is made separately.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/LevelGrid.h"
#include "game/levels/ObstacleFootprints.h"

namespace {

// Puts the obstacle on the plane Z = 5.78 that Cells demands. The default scale of zero in all
// three parts is read as unscaled, as the plain cases below show.
LevelBuilderNS::Obstacle Make(const char* key, glm::vec2 position, glm::vec3 rotation = glm::vec3(0.0f),
                              glm::vec3 scale = glm::vec3(0.0f)) {
    return {key, nullptr, glm::vec3(position, 5.78f), rotation, scale};
}

// The cells from a lower-left cell, row by row.
std::vector<LevelCell> Block(LevelCell lowerLeft, int columns, int rows) {
    std::vector<LevelCell> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back({lowerLeft.column + c, lowerLeft.row + r});
    return cells;
}

}  // namespace

// Columns run from -2.4 to 2.4 and rows from -3 to 4.8 in steps of 0.3, so the origin is column
// 2.4 / 0.3 = 8 and row 3 / 0.3 = 10.
TEST(LevelGrid, CellsAreTheGridPointsOfThePlayground) {
    EXPECT_EQ(LevelGrid::CellCentre({0, 0}), glm::vec2(-2.4f, -3.0f));
    const glm::vec2 last = LevelGrid::CellCentre({LevelGrid::COLUMNS - 1, LevelGrid::ROWS - 1});
    // The far corner is compared with a tolerance, since a multiple of 0.3 in floating point need
    // not equal the literal exactly.
    EXPECT_NEAR(last.x, 2.4f, 1e-5f);
    EXPECT_NEAR(last.y, 4.8f, 1e-5f);
    EXPECT_EQ(LevelGrid::CellAt({0.0f, 0.0f}), (LevelCell{8, 10}));
    // A point on the grid's spacing but beyond the board still gets a cell, even with a negative
    // row. Callers have to ask Inside before they use it as an index.
    EXPECT_EQ(LevelGrid::CellAt({2.7f, -3.3f}), (LevelCell{17, -1}));
    EXPECT_FALSE(LevelGrid::Inside({17, -1}));
    // 0.15 is halfway between columns 8 and 9, so it belongs to no cell and is not rounded to one.
    EXPECT_EQ(LevelGrid::CellAt({0.15f, 0.0f}), std::nullopt);
}

TEST(ObstacleFootprints, TableHoldsEveryKindOfBothAreas) {
    struct Row {
        const char* key;
        Levels area;
        int columns, rows;
        bool rotatable;
    };
    for (const Row r : {Row{"Fence", Levels::Village, 3, 1, true}, {"House", Levels::Village, 2, 2, false},
                        {"Tree", Levels::Village, 1, 1, false}, {"Well", Levels::Village, 1, 1, false},
                        {"Pyramid", Levels::Egypt, 2, 2, false}, {"Obelisk", Levels::Egypt, 1, 1, false},
                        {"Palm", Levels::Egypt, 1, 1, false}, {"Column", Levels::Egypt, 1, 1, false}}) {
        SCOPED_TRACE(r.key);
        const ObstacleFootprint* footprint = ObstacleFootprints::Find(r.key);
        ASSERT_NE(footprint, nullptr);
        EXPECT_EQ(footprint->area, r.area);
        EXPECT_EQ(footprint->columns, r.columns);
        EXPECT_EQ(footprint->rows, r.rows);
        EXPECT_EQ(footprint->rotatable, r.rotatable);
    }
    // Eight rows were found above, so a table of eight holds no further kind. The next check shows
    // that keys are case-sensitive.
    EXPECT_EQ(ObstacleFootprints::All().size(), 8u);
    EXPECT_EQ(ObstacleFootprints::Find("fence"), nullptr);
}

// A position is the centre of the footprint: the lower-left cell's centre
// plus half the footprint less half a cell.
TEST(ObstacleFootprints, PositionIsTheCentreOfTheCoveredCells) {
    struct Case {
        const char* name;
        LevelBuilderNS::Obstacle obstacle;
        std::vector<LevelCell> cells;
    };
    // For a house from {8, 10} the offset is 0.3 - 0.15 = 0.15 each way; for a fence it is 0.45 -
    // 0.15 = 0.3 along its length. A turn of 540 degrees is three half turns, so the fence lies
    // along X again. An X scale of 2 makes the house four columns wide with its centre at 0.6 -
    // 0.15 = 0.45, while a Z scale changes no cells. The pyramid keeps its cells in column 17 and
    // row 27, though they are off the board.
    const std::vector<Case> cases{
        {"tree on a cell centre", Make("Tree", {0.0f, 0.0f}), Block({8, 10}, 1, 1)},
        {"house at (0.15, 0.15)", Make("House", {0.15f, 0.15f}), Block({8, 10}, 2, 2)},
        {"fence along X", Make("Fence", {0.3f, 0.0f}), Block({8, 10}, 3, 1)},
        {"fence turned a quarter", Make("Fence", {0.0f, 0.3f}, {0.0f, 0.0f, 90.0f}), Block({8, 10}, 1, 3)},
        {"fence turned back", Make("Fence", {0.0f, 0.3f}, {0.0f, 0.0f, -90.0f}), Block({8, 10}, 1, 3)},
        {"fence half turned", Make("Fence", {0.3f, 0.0f}, {0.0f, 0.0f, 540.0f}), Block({8, 10}, 3, 1)},
        {"house scaled in X", Make("House", {0.45f, 0.15f}, {}, {2.0f, 1.0f, 1.0f}), Block({8, 10}, 4, 2)},
        {"tree taller", Make("Tree", {-2.4f, -3.0f}, {}, {1.0f, 1.0f, 3.0f}), Block({0, 0}, 1, 1)},
        {"pyramid past the edge", Make("Pyramid", {2.55f, 4.95f}), Block({16, 26}, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelCell> cells;
        const std::optional<std::string> why =
            ObstacleFootprints::Cells(c.obstacle, *ObstacleFootprints::Find(c.obstacle.TemplateKey), cells);
        EXPECT_EQ(why, std::nullopt);
        // The vectors are compared element by element, so the order, row by row from the lower
        // left, is part of what is tested.
        EXPECT_EQ(cells, c.cells);
    }
    EXPECT_EQ(ObstacleFootprints::PositionFor({8, 10}, 2, 2), glm::vec2(0.15f, 0.15f));
    const glm::vec2 fence = ObstacleFootprints::PositionFor({0, 0}, 1, 3);
    EXPECT_NEAR(fence.x, -2.4f, 1e-5f);
    EXPECT_NEAR(fence.y, -2.7f, 1e-5f);
}

TEST(ObstacleFootprints, RefusesWhatDoesNotCoverWholeCells) {
    struct Case {
        LevelBuilderNS::Obstacle obstacle;
        std::string why;
    };
    // An even footprint is centred between cells and an odd one on a cell, so a house at 0 and a
    // tree at 0.15 both fail. A scale of 1.5 would make a tree one and a half cells wide. A single
    // zero in the scale is refused, unlike a scale of all zeros. The last fence would be 3 * 10 =
    // 30 cells long, more than the 27 rows.
    const std::vector<Case> cases{
        {Make("House", {0.0f, 0.0f}), "position (0, 0, 5.78) is not the centre of a 2x2 footprint on the grid"},
        {Make("Tree", {0.15f, 0.0f}), "is not the centre of a 1x1 footprint"},
        {Make("Fence", {0.15f, 0.0f}), "is not the centre of a 3x1 footprint"},
        {Make("Fence", {0.3f, 0.0f}, {0.0f, 0.0f, 45.0f}), "rotation (0, 0, 45) is not a quarter turn about Z"},
        {Make("House", {0.15f, 0.15f}, {0.0f, 0.0f, 90.0f}), "rotation (0, 0, 90): a House does not turn"},
        {Make("Tree", {0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}), "rotation (90, 0, 0) tilts it off the board plane"},
        {Make("Tree", {0.0f, 0.0f}, {}, {1.5f, 1.0f, 1.0f}), "scale (1.5, 1, 1) does not make its footprint a whole number"},
        {Make("Well", {0.0f, 0.0f}, {}, {1.0f, 0.0f, 1.0f}), "scale (1, 0, 1) has a component that is not positive"},
        {{"Tree", nullptr, {0.0f, 0.0f, 0.0f}, {}, {}}, "position (0, 0, 0) is not on the board plane (Z = 5.78)"},
        {Make("Tree", {0.0f, 0.0f}, {}, {1e9f, 1e9f, 1.0f}), "scale (1e+09, 1e+09, 1) makes it larger than the board"},
        {Make("Fence", {0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {10.0f, 1.0f, 1.0f}), "scale (10, 1, 1) makes it larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<LevelCell> cells;
        const std::optional<std::string> why =
            ObstacleFootprints::Cells(c.obstacle, *ObstacleFootprints::Find(c.obstacle.TemplateKey), cells);
        // This has to stop the case, because the next line dereferences the reason.
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
        EXPECT_TRUE(cells.empty());
    }
}
