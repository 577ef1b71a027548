/*
 * Keeps one byte per square tile of a window, 0 for undamaged and 1 for damaged, and turns the set
 * tiles back into pixel rectangles. Reset sizes the grid and must come before marking, since a
 * grid without tiles takes no marks. Mark, MarkAll and Add keep damaged_ equal to the number of
 * set tiles, which lets Any and All answer without a scan. Rects and CoverWith build their answer
 * in rects_ and return a reference to it, so the next call of either overwrites the earlier
 * result.
 */
#include "engine/render/DamageGrid.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

// Divides rounding up, so a partly filled last column or row still gets tiles: 540 by 960 pixels
// give (540 + 31) / 32 = 17 columns and 30 rows. A negative size counts as zero.
void DamageGrid::Reset(glm::ivec2 drawable) {
    size_ = glm::max(drawable, glm::ivec2(0));
    columns_ = (size_.x + kTile - 1) / kTile;
    rows_ = (size_.y + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    damaged_ = 0;
}

void DamageGrid::MarkAll() {
    std::fill(tiles_.begin(), tiles_.end(), std::uint8_t{1});
    damaged_ = columns_ * rows_;
}

// Rounds the low edges down and the high edges up: x from 30 to 70 covers columns 0 up to (70 +
// 31) / 32 = 3, so 0, 1 and 2. Left of or below the window the range comes out empty and the
// callers' loops do nothing.
DamageGrid::TileRange DamageGrid::TilesUnder(const PixelRect& rect) const {
    return {std::max(rect.x0, 0) / kTile, std::max(rect.y0, 0) / kTile,
            std::min((std::min(rect.x1, size_.x) + kTile - 1) / kTile, columns_),
            std::min((std::min(rect.y1, size_.y) + kTile - 1) / kTile, rows_)};
}

void DamageGrid::Mark(const PixelRect& rect) {
    const TileRange tiles = TilesUnder(rect);
    for (int row = tiles.row0; row < tiles.row1; ++row) {
        for (int column = tiles.column0; column < tiles.column1; ++column) {
            std::uint8_t& tile = At(column, row);
            // Counts a tile only when it goes from 0 to 1, since overlapping rectangles reach the
            // same tile again.
            damaged_ += tile == 0;
            tile = 1;
        }
    }
}

void DamageGrid::Add(const DamageGrid& other) {
    // Grids with different tile counts cannot be matched tile by tile; marking everything redraws
    // more but misses no change.
    if (other.tiles_.size() != tiles_.size()) {
        MarkAll();
        return;
    }
    damaged_ = 0;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i] |= other.tiles_[i];
        // Tiles hold only 0 or 1, so summing them after the OR gives the count again.
        damaged_ += tiles_[i];
    }
}

bool DamageGrid::Touches(const PixelRect& rect) const {
    if (damaged_ == 0) return false;
    const TileRange tiles = TilesUnder(rect);
    for (int row = tiles.row0; row < tiles.row1; ++row) {
        for (int column = tiles.column0; column < tiles.column1; ++column) {
            if (At(column, row) != 0) return true;
        }
    }
    return false;
}

PixelRect DamageGrid::TileSpan(int column0, int row0, int column1, int row1) const {
    // The last column and row may stick out past the window: at 540 pixels, column 16 spans 512 to
    // 540, not 544.
    return {column0 * kTile, row0 * kTile, std::min(column1 * kTile, size_.x), std::min(row1 * kTile, size_.y)};
}

PixelRect DamageGrid::Bounds() const {
    // Starts inside out, so the first damaged tile sets all four edges; column1 still 0 afterwards
    // means none was found.
    int column0 = columns_, row0 = rows_, column1 = 0, row1 = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (At(column, row) == 0) continue;
            column0 = std::min(column0, column);
            row0 = std::min(row0, row);
            column1 = std::max(column1, column + 1);
            row1 = std::max(row1, row + 1);
        }
    }
    return column1 == 0 ? PixelRect{} : TileSpan(column0, row0, column1, row1);
}

// Sweeps the rows upward, with open_ holding the rectangles that end at the current row. A run
// with exactly the same columns as an open rectangle makes it one row taller; a different run
// opens a new one. Columns 2 to 4 damaged in rows 0 and 1 give tiles {2, 0, 5, 2}, in pixels {64,
// 0, 160, 64}.
const std::vector<PixelRect>& DamageGrid::Rects() {
    // Open rectangles are kept in tiles while rows are added to them.
    rects_.clear();
    open_.clear();
    std::size_t next = 0;  // the first open rectangle the current row may continue
    // The extra pass at row == rows_ finds no runs, so it closes whatever is still open.
    for (int row = 0; row <= rows_; ++row) {
        const std::size_t before = open_.size();
        next = 0;
        int column = 0;
        while (row < rows_ && column < columns_) {
            if (At(column, row) == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && At(column, row) != 0) ++column;
            // Open rectangles are in column order, so a run can only
            // continue one at or after the last continued.
            while (next < before && open_[next].x0 < start) ++next;
            if (next < before && open_[next].x0 == start && open_[next].x1 == column && open_[next].y1 == row) {
                open_[next].y1 = row + 1;
                ++next;
            } else {
                open_.push_back({start, row, column, row + 1});
            }
        }
        // Rectangles the row did not continue are done.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            if (open_[i].y1 == row + 1) {
                open_[kept++] = open_[i];
            } else {
                rects_.push_back(TileSpan(open_[i].x0, open_[i].y0, open_[i].x1, open_[i].y1));
            }
        }
        open_.resize(kept);
        // New runs were appended behind the continued ones; the next row's search needs them all
        // in column order.
        std::sort(open_.begin(), open_.end(), [](const PixelRect& a, const PixelRect& b) { return a.x0 < b.x0; });
    }
    return rects_;
}

const std::vector<PixelRect>& DamageGrid::CoverWith(std::size_t most) {
    Rects();
    const auto area = [](const PixelRect& r) { return static_cast<std::int64_t>(r.Width()) * r.Height(); };
    const auto around = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    // Each merge removes one rectangle, so the loop ends. A limit of 0 is treated as 1.
    while (rects_.size() > std::max<std::size_t>(most, 1)) {
        std::size_t first = 0, second = 1;
        std::int64_t least = -1;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                // Pixels the bounding box takes in beyond the two: side-by-side tiles add 0, tiles
                // touching at a corner add 4096 - 1024 - 1024 = 2048.
                const std::int64_t added = area(around(rects_[i], rects_[j])) - area(rects_[i]) - area(rects_[j]);
                if (least < 0 || added < least) {
                    least = added;
                    first = i;
                    second = j;
                }
            }
        }
        rects_[first] = around(rects_[first], rects_[second]);
        // first is below second, so filling the gap from the back cannot overwrite the merged
        // rectangle.
        rects_[second] = rects_.back();
        rects_.pop_back();
    }
    // The rectangles end on tile edges or the window's edge, so this damages exactly the tiles
    // they cover.
    for (const PixelRect& rect : rects_) Mark(rect);
    return rects_;
}

std::int64_t DamageGrid::Pixels() const {
    std::int64_t pixels = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (At(column, row) == 0) continue;
            // A tile cut by the window's edge counts only its part inside: 28 times 32 = 896
            // pixels in the last column at a width of 540.
            const PixelRect tile = TileSpan(column, row, column + 1, row + 1);
            pixels += static_cast<std::int64_t>(tile.Width()) * tile.Height();
        }
    }
    return pixels;
}

}  // namespace engine
