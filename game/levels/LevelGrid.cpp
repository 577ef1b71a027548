/*
 * Converts between board cells and world positions, and keeps one array entry per cell for the
 * obstacle covering it. The static conversions also accept cells off the board, while Cover,
 * CoveredBy and IsFree check the bounds before they index the array.
 */
#include "game/levels/LevelGrid.h"

#include <cmath>

static_assert(LevelGrid::COLUMNS == 1 + static_cast<int>(WorldBorders::PLAYGROUND_WIDTH / LevelGrid::STEP + 0.5f));
static_assert(LevelGrid::ROWS == 1 + static_cast<int>(WorldBorders::PLAYGROUND_HEIGHT / LevelGrid::STEP + 0.5f));

glm::vec2 LevelGrid::CellCentre(LevelCell cell) {
    return {WorldBorders::LEFT_POINT + STEP * static_cast<float>(cell.column),
            WorldBorders::BOTTOM_POINT + STEP * static_cast<float>(cell.row)};
}

std::optional<LevelCell> LevelGrid::CellAt(glm::vec2 position) {
    const float column = (position.x - WorldBorders::LEFT_POINT) / STEP;
    const float row = (position.y - WorldBorders::BOTTOM_POINT) / STEP;
    // Rounds to the nearest cell, then measures back from its centre: X = -2.1 gives column 1,
    // while X = -2.25 lies 0.15 from both neighbours and gives none.
    const LevelCell cell{static_cast<int>(std::lround(column)), static_cast<int>(std::lround(row))};
    const glm::vec2 centre = CellCentre(cell);
    if (std::abs(centre.x - position.x) > TOLERANCE || std::abs(centre.y - position.y) > TOLERANCE) return std::nullopt;
    return cell;
}

bool LevelGrid::Inside(LevelCell cell) {
    return cell.column >= 0 && cell.column < COLUMNS && cell.row >= 0 && cell.row < ROWS;
}

LevelGrid::LevelGrid() { cover_.fill(FREE); }

void LevelGrid::Cover(LevelCell cell, int obstacle) {
    if (Inside(cell)) cover_[Index(cell)] = obstacle;
}

// A cell outside also gives FREE here, so IsFree is the test that tells a wall from an open cell.
int LevelGrid::CoveredBy(LevelCell cell) const { return Inside(cell) ? cover_[Index(cell)] : FREE; }

bool LevelGrid::IsFree(LevelCell cell) const { return Inside(cell) && cover_[Index(cell)] == FREE; }
