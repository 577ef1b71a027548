/*
 * Holds the still board as a fine raster, row by row in one flat array, and turns it into step
 * counts on the coarse lattice that the autopilot's walk reads. ClearStatic and BlockBox fill the
 * raster, Begin samples it at each lattice point and remembers that point's raster cell, and
 * AddDisc raises values by way of the remembered cells. The order matters: Begin overwrites the
 * values, so discs must be laid again after it, and a box blocked after Begin does not show until
 * the next one.
 */
#include "app/autoplay/AutopilotLattice.h"

#include <algorithm>
#include <cmath>

namespace {

using L = AutopilotLattice;
// Cells are centred on whole multiples of kCell from the minimum, so the one added counts the cell
// at the start: 6.0 / 0.05 gives 120 steps and 121 columns.
const int kColumns = static_cast<int>((L::kMaxX - L::kMinX) / L::kCell) + 1;
const int kRows = static_cast<int>((L::kMaxY - L::kMinY) / L::kCell) + 1;

int FloorCell(float offset) { return static_cast<int>(std::floor(offset / L::kCell)); }
int CeilCell(float offset) { return static_cast<int>(std::ceil(offset / L::kCell)); }

}  // namespace

int AutopilotLattice::Columns() { return kColumns; }
int AutopilotLattice::Rows() { return kRows; }

// cells_ takes its length from values_, so values_ must stay declared before it. Until Begin is
// called the lattice bounds are empty and every value is kForever.
AutopilotLattice::AutopilotLattice(float step, glm::vec2 playgroundMin, glm::vec2 playgroundMax, float wallLimit)
    : step_(step),
      playgroundMin_(playgroundMin),
      playgroundMax_(playgroundMax),
      wallLimit_(wallLimit),
      static_(static_cast<std::size_t>(kColumns * kRows), 0),
      values_(kSize, kForever),
      cells_(values_.size(), -1) {
    ClearStatic();
}

// Undoes the row-by-row numbering: with 121 columns, cell 122 is column 1, row 1, centred at
// (-2.95, -3.75). The -1 that CellOf gives must be ruled out first.
glm::vec2 AutopilotLattice::CellCentre(int cell) {
    return {kMinX + kCell * static_cast<float>(cell % kColumns), kMinY + kCell * static_cast<float>(cell / kColumns)};
}

int AutopilotLattice::CellOf(glm::vec2 point) {
    const int x = static_cast<int>((point.x - kMinX) / kCell + 0.5f);
    const int y = static_cast<int>((point.y - kMinY) / kCell + 0.5f);
    // The cast cuts towards zero, so x = -3.02 would land in column 0 and has to be refused by its
    // coordinate. At the high end the index decides: 3.02 still falls in column 120, 3.03 does
    // not.
    if (point.x < kMinX || point.y < kMinY || x >= kColumns || y >= kRows) return -1;
    return y * kColumns + x;
}

std::uint16_t AutopilotLattice::StaticAt(glm::vec2 point) const {
    const int cell = CellOf(point);
    return cell < 0 ? kForever : static_[static_cast<std::size_t>(cell)];
}

glm::vec2 AutopilotLattice::Point(int x, int y) const {
    return origin_ + step_ * glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

// Wipes earlier boxes too, so obstacles have to be blocked again after each call.
void AutopilotLattice::ClearStatic() {
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const glm::vec2 p = CellCentre(cell);
        const bool inside = p.x >= playgroundMin_.x - wallLimit_ && p.x <= playgroundMax_.x + wallLimit_ &&
                            p.y >= playgroundMin_.y - wallLimit_ && p.y <= playgroundMax_.y + wallLimit_;
        static_[static_cast<std::size_t>(cell)] = inside ? 0 : kForever;
    }
}

// Rounds outwards to the cell centres on or beyond each edge: a box from x = 0.12 to 0.27 blocks
// the columns centred at 0.10 to 0.30.
void AutopilotLattice::BlockBox(glm::vec2 min, glm::vec2 max) {
    const int x0 = std::max(0, FloorCell(min.x - kMinX)), x1 = std::min(kColumns - 1, CeilCell(max.x - kMinX));
    const int y0 = std::max(0, FloorCell(min.y - kMinY)), y1 = std::min(kRows - 1, CeilCell(max.y - kMinY));
    // A box wholly left or right of the raster would give a start outside the row and a negative
    // count. One above or below it needs no test, as the row loop does not run.
    if (x1 < x0) return;
    for (int y = y0; y <= y1; ++y) std::fill_n(static_.begin() + y * kColumns + x0, x1 - x0 + 1, kForever);
}

void AutopilotLattice::Begin(glm::vec2 start) {
    // Every move lands on the lattice of whole steps from `start`, and only its
    // points inside the playground can be free.
    origin_ = start;
    // Rounding inwards keeps the outermost point within the limit: with a left edge at -2.4, a
    // limit of 0.08, a start at 0.1 and steps of 0.3, -8.6 becomes -8. The clamp to kHalfX keeps
    // Index inside the arrays.
    loX_ = std::max(-kHalfX, static_cast<int>(std::ceil((playgroundMin_.x - wallLimit_ - start.x) / step_)));
    hiX_ = std::min(kHalfX, static_cast<int>(std::floor((playgroundMax_.x + wallLimit_ - start.x) / step_)));
    loY_ = std::max(-kHalfY, static_cast<int>(std::ceil((playgroundMin_.y - wallLimit_ - start.y) / step_)));
    hiY_ = std::min(kHalfY, static_cast<int>(std::floor((playgroundMax_.y + wallLimit_ - start.y) / step_)));
    // Resets the border and the points that the previous lattice had inside its bounds but this
    // one has not. cells_ keeps old entries there, which is harmless because AddDisc stays within
    // the bounds.
    std::fill(values_.begin(), values_.end(), kForever);
    // A point's raster column depends on its lattice column alone, its row on
    // its lattice row: found once each, as CellOf finds them.
    const auto cellColumn = [](float px) {
        const int x = static_cast<int>((px - kMinX) / kCell + 0.5f);
        return px < kMinX || x >= kColumns ? -1 : x;
    };
    const auto cellRow = [](float py) {
        const int y = static_cast<int>((py - kMinY) / kCell + 0.5f);
        return py < kMinY || y >= kRows ? -1 : y;
    };
    for (int x = loX_; x <= hiX_; ++x) columns_[static_cast<std::size_t>(x - loX_)] = cellColumn(Point(x, 0).x);
    for (int y = loY_; y <= hiY_; ++y) {
        const int row = cellRow(Point(0, y).y);
        for (int x = loX_; x <= hiX_; ++x) {
            const int column = columns_[static_cast<std::size_t>(x - loX_)];
            const int cell = row < 0 || column < 0 ? -1 : row * kColumns + column;
            cells_[Index(x, y)] = cell;
            values_[Index(x, y)] = cell < 0 ? kForever : static_[static_cast<std::size_t>(cell)];
        }
    }
}

void AutopilotLattice::AddDisc(glm::vec2 centre, float radius, std::uint16_t freeAfter) {
    // The raster cells a stamped disc would cover...
    const int x0 = std::max(0, FloorCell(centre.x - radius - kMinX));
    const int x1 = std::min(kColumns - 1, CeilCell(centre.x + radius - kMinX));
    const int y0 = std::max(0, FloorCell(centre.y - radius - kMinY));
    const int y1 = std::min(kRows - 1, CeilCell(centre.y + radius - kMinY));
    const float r2 = radius * radius;
    // ...hold only lattice points less than a cell beyond the disc.
    const float reach = radius + kCell;
    // A point lies at most half a cell from its cell's centre on each axis, so a reach of one
    // extra cell misses none that the disc covers.
    const int lx0 = std::max(loX_, static_cast<int>(std::ceil((centre.x - reach - origin_.x) / step_)));
    const int lx1 = std::min(hiX_, static_cast<int>(std::floor((centre.x + reach - origin_.x) / step_)));
    const int ly0 = std::max(loY_, static_cast<int>(std::ceil((centre.y - reach - origin_.y) / step_)));
    const int ly1 = std::min(hiY_, static_cast<int>(std::floor((centre.y + reach - origin_.y) / step_)));
    for (int y = ly0; y <= ly1; ++y)
        for (int x = lx0; x <= lx1; ++x) {
            const int cell = cells_[Index(x, y)];
            if (cell < 0) continue;
            const int cx = cell % kColumns, cy = cell / kColumns;
            if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
            // Measured from the cell's centre, not the lattice point: with radius 0.24, a centre
            // 0.20 and 0.10 away is in (0.05 against 0.0576), one 0.20 and 0.15 away is out
            // (0.0625).
            const glm::vec2 d = CellCentre(cell) - centre;
            if (d.x * d.x + d.y * d.y > r2) continue;
            std::uint16_t& value = values_[Index(x, y)];
            // Where discs overlap the longest wait wins, so 3 and 5 give 5 in either order, and a
            // point blocked for good stays so.
            value = std::max(value, freeAfter);
        }
}
