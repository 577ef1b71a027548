#pragma once
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "game/core/Metrics.h"
#include "game/core/WorldBorders.h"

// One cell of the board grid, counted from the lower-left cell (column 0 at
// X = -2.4, row 0 at Y = -3.0). Cells outside the board have columns or rows
// below 0 or beyond the last.
struct LevelCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const LevelCell&, const LevelCell&) = default;
};

// The cells the snake can stand on: the 0.3 grid points of the playground,
// whose bounds are the outermost cell centres (17 columns from X -2.4 to 2.4,
// 27 rows from Y -3.0 to 4.8), and which obstacle covers each of them. The
// walls stand just outside, their inner faces half a cell and a little more
// beyond the outermost centres.
class LevelGrid {
public:
    static constexpr float STEP = Metrics::NODE_LEN;
    static constexpr int COLUMNS = 17;
    static constexpr int ROWS = 27;
    // Inner faces of the walls around the board.
    static constexpr float WALL_LEFT = -2.6f;
    static constexpr float WALL_RIGHT = 2.6f;
    static constexpr float WALL_BOTTOM = -3.2f;
    static constexpr float WALL_TOP = 5.0f;
    // How far a position may lie from a grid point and still count as on it.
    static constexpr float TOLERANCE = 1e-3f;
    // Marks a cell no obstacle covers.
    static constexpr int FREE = -1;

    static glm::vec2 CellCentre(LevelCell cell);
    // The cell whose centre is at `position`, or none when it lies between grid points.
    static std::optional<LevelCell> CellAt(glm::vec2 position);
    static bool Inside(LevelCell cell);

    LevelGrid();
    // Marks a cell of the board as covered by an obstacle; cells outside are ignored.
    void Cover(LevelCell cell, int obstacle);
    // The obstacle covering a cell of the board, or FREE.
    int CoveredBy(LevelCell cell) const;
    // Inside the board and covered by nothing.
    bool IsFree(LevelCell cell) const;

private:
    static int Index(LevelCell cell) { return cell.row * COLUMNS + cell.column; }
    std::array<int, COLUMNS * ROWS> cover_;
};
