/*
 * Checks the tile grid that records which parts of a window need redrawing. Marks are rounded out
 * to whole tiles and cut to the window, and the tests read them back as bounds, a pixel count,
 * single-place queries and lists of rectangles. Reset sets the window size before anything is
 * marked. The random tests compare the rectangles with the grid's own answers, pixel by pixel or
 * tile by tile.
 */
#include "engine/render/DamageGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::DamageGrid;
using engine::PixelRect;

constexpr int kTile = DamageGrid::kTile;

TEST(DamageGrid, MarkingRoundsOutToWholeTilesCutToTheWindow) {
    DamageGrid grid;
    grid.Reset({100, 70});  // 4 x 3 tiles, the last column and row partly outside
    EXPECT_FALSE(grid.Any());
    // One pixel is enough to damage its whole tile, here the second of the first row.
    grid.Mark({40, 5, 41, 6});
    EXPECT_EQ(grid.Bounds(), (PixelRect{kTile, 0, 2 * kTile, kTile}));
    EXPECT_TRUE(grid.Touches({kTile, kTile - 1, kTile + 1, kTile}));
    // Rectangles exclude their right and bottom ends, so this one stops at the damaged tile's edge
    // without touching it.
    EXPECT_FALSE(grid.Touches({0, 0, kTile, kTile}));
    grid.Mark({90, 60, 500, 500});
    EXPECT_EQ(grid.Bounds(), (PixelRect{kTile, 0, 100, 70}));
    // The last column and row count only with their part inside the window, so the total is one
    // full tile plus the cut corner block.
    EXPECT_EQ(grid.Pixels(), kTile * kTile + (100 - 2 * kTile) * (70 - kTile));
    grid.Mark({-50, -50, -1, -1});  // wholly outside: nothing more
    EXPECT_EQ(grid.Pixels(), kTile * kTile + (100 - 2 * kTile) * (70 - kTile));
    EXPECT_FALSE(grid.All());
    grid.MarkAll();
    EXPECT_TRUE(grid.All());
    EXPECT_EQ(grid.Pixels(), 100 * 70);
}

TEST(DamageGrid, AddingAnotherGridUnitesTheirDamage) {
    DamageGrid a, b;
    a.Reset({128, 128});
    b.Reset({128, 128});
    a.Mark({0, 0, 1, 1});
    b.Mark({127, 127, 128, 128});
    a.Add(b);
    EXPECT_EQ(a.Pixels(), 2 * kTile * kTile);
    // The bounds span the whole window although just two opposite corner tiles are damaged; Pixels
    // tells the difference.
    EXPECT_EQ(a.Bounds(), (PixelRect{0, 0, 128, 128}));
    DamageGrid other;
    other.Reset({64, 64});
    a.Add(other);  // a grid of another window: nothing can be trusted
    EXPECT_TRUE(a.All());
}

// The rectangles of random damage cover every damaged tile once and
// nothing else.
TEST(DamageGrid, RectanglesCoverExactlyTheDamagedTilesOnce) {
    // A fixed seed gives the same rounds on every platform, since the standard defines this
    // engine's output; the remainders below avoid library distributions, whose results may differ.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        // Sizes from 1 to 400 include windows smaller than one tile and ones with cut tiles at the
        // edges.
        const glm::ivec2 size(1 + static_cast<int>(random() % 400), 1 + static_cast<int>(random() % 400));
        DamageGrid grid;
        grid.Reset(size);
        const int marks = static_cast<int>(random() % 12);
        for (int m = 0; m < marks; ++m) {
            const int x = static_cast<int>(random() % 400) - 20, y = static_cast<int>(random() % 400) - 20;
            // Starts run from -20 to 379 and extents from 0 to 89, so marks may be empty, partly
            // outside or wholly outside.
            grid.Mark({x, y, x + static_cast<int>(random() % 90), y + static_cast<int>(random() % 90)});
        }
        std::vector<int> covered(static_cast<std::size_t>(size.x * size.y), 0);
        std::int64_t area = 0;
        for (const PixelRect& rect : grid.Rects()) {
            ASSERT_FALSE(rect.Empty());
            ASSERT_TRUE(rect.x0 >= 0 && rect.y0 >= 0 && rect.x1 <= size.x && rect.y1 <= size.y);
            area += static_cast<std::int64_t>(rect.Width()) * rect.Height();
            for (int y = rect.y0; y < rect.y1; ++y)
                for (int x = rect.x0; x < rect.x1; ++x) ++covered[static_cast<std::size_t>(y * size.x + x)];
        }
        // Equal areas catch surplus or missing pixels that the coarser sampling below steps over.
        EXPECT_EQ(area, grid.Pixels()) << "round " << round;
        for (int y = 0; y < size.y; y += 5)
            for (int x = 0; x < size.x; x += 5) {
                const int times = covered[static_cast<std::size_t>(y * size.x + x)];
                // A count of 2 would mean two rectangles overlap, and 0 on a damaged pixel that
                // one was left out.
                ASSERT_EQ(times, grid.Touches({x, y, x + 1, y + 1}) ? 1 : 0) << "round " << round << " at " << x << "," << y;
            }
    }
}

}  // namespace

namespace {

// However scattered the damage, a few rectangles cover all of it, and what
// they take in besides counts as damaged from then on.
TEST(DamageGrid, AFewRectanglesCoverScatteredDamage) {
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        DamageGrid grid;
        grid.Reset({540, 960});
        // The limit is drawn again before every pass and is at least 3, so a round makes between 3
        // and 22 marks.
        for (int m = 0; m < 3 + static_cast<int>(random() % 20); ++m) {
            const int x = static_cast<int>(random() % 540), y = static_cast<int>(random() % 960);
            grid.Mark({x, y, x + 1 + static_cast<int>(random() % 60), y + 1 + static_cast<int>(random() % 60)});
        }
        // Collected before CoverWith, which adds to the damage. One pixel stands for its tile
        // because whole tiles are marked.
        std::vector<PixelRect> damaged;
        for (int y = 0; y < 960; y += kTile)
            for (int x = 0; x < 540; x += kTile)
                if (grid.Touches({x, y, x + 1, y + 1})) damaged.push_back({x, y, x + 1, y + 1});
        const std::int64_t before = grid.Pixels();
        const std::vector<PixelRect> cover = grid.CoverWith(4);
        ASSERT_LE(cover.size(), 4u);
        ASSERT_GE(cover.size(), 1u);
        for (const PixelRect& tile : damaged) {
            bool inside = false;
            for (const PixelRect& r : cover) inside = inside || (tile.x0 >= r.x0 && tile.x0 < r.x1 && tile.y0 >= r.y0 && tile.y0 < r.y1);
            ASSERT_TRUE(inside) << "round " << round << ": a damaged tile left out at " << tile.x0 << "," << tile.y0;
        }
        std::int64_t covered = 0;
        for (const PixelRect& r : cover) {
            covered += static_cast<std::int64_t>(r.Width()) * r.Height();
            // Opposite corners of each rectangle must now be damaged, even where the rectangle
            // took in tiles that were not.
            EXPECT_TRUE(grid.Touches({r.x0, r.y0, r.x0 + 1, r.y0 + 1}) && grid.Touches({r.x1 - 1, r.y1 - 1, r.x1, r.y1}));
        }
        EXPECT_GE(grid.Pixels(), before);
        // The sum counts overlapping parts twice, so it is an upper limit and not an exact match.
        EXPECT_LE(grid.Pixels(), covered);
    }
}

}  // namespace
