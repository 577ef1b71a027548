/*
 * Holds the table of obstacle kinds and turns an obstacle's position, rotation and scale into the
 * grid cells it covers. Cells settles rotation and scale before position, because the turned and
 * scaled size is needed to step from the centre to the lower-left cell. Each refusal returns
 * before the first cell is appended. PositionFor goes the other way, from the lower-left cell and
 * the size to the centre.
 */
#include "game/levels/ObstacleFootprints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace {

// Village: fences run along X at rotation 0 (one row of three cells).
constexpr std::array<ObstacleFootprint, 8> kFootprints{{
    {"Fence", Levels::Village, 3, 1, true},
    {"House", Levels::Village, 2, 2, false},
    {"Tree", Levels::Village, 1, 1, false},
    {"Well", Levels::Village, 1, 1, false},
    {"Pyramid", Levels::Egypt, 2, 2, false},
    {"Obelisk", Levels::Egypt, 1, 1, false},
    {"Palm", Levels::Egypt, 1, 1, false},
    {"Column", Levels::Egypt, 1, 1, false},
}};

constexpr float kAngleTolerance = 0.01f;
constexpr float kScaleTolerance = 1e-3f;

// The angle in (-180, 180] equal to `degrees` modulo a full turn.
float Normalised(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

std::string Text(glm::vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// The whole number of cells `cells * scale` comes to, or none.
std::optional<int> ScaledCells(int cells, float scale) {
    const float scaled = static_cast<float>(cells) * scale;
    const long whole = std::lround(scaled);
    // A side of 2 cells at scale 1.5 comes to 3; at 1.25 it comes to 2.5 and is refused. The lower
    // bound turns away a scale so small that it rounds to 0 cells within the tolerance.
    if (whole < 1 || std::abs(scaled - static_cast<float>(whole)) > kScaleTolerance) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

std::span<const ObstacleFootprint> ObstacleFootprints::All() { return kFootprints; }

// The pointer refers to the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ObstacleFootprint* ObstacleFootprints::Find(std::string_view key) {
    for (const ObstacleFootprint& footprint : kFootprints)
        if (footprint.key == key) return &footprint;
    return nullptr;
}

glm::vec2 ObstacleFootprints::PositionFor(LevelCell lowerLeft, int columns, int rows) {
    const float half = LevelGrid::STEP * 0.5f;
    return LevelGrid::CellCentre(lowerLeft) +
           glm::vec2(half * static_cast<float>(columns - 1), half * static_cast<float>(rows - 1));
}

std::optional<std::string> ObstacleFootprints::Cells(const LevelBuilderNS::Obstacle& obstacle,
                                                     const ObstacleFootprint& footprint, std::vector<LevelCell>& cells) {
    const glm::vec3 rotation = obstacle.Rotation;
    if (std::abs(Normalised(rotation.x)) > kAngleTolerance || std::abs(Normalised(rotation.y)) > kAngleTolerance)
        return "rotation " + Text(rotation) + " tilts it off the board plane; only turns about Z are allowed";
    const float turn = Normalised(rotation.z);
    // A turn of 90 gives one quarter with nothing left over; 80 also rounds to one quarter, but
    // the 10 degrees left over exceed the tolerance.
    const long quarters = std::lround(turn / 90.0f);
    if (std::abs(turn - 90.0f * static_cast<float>(quarters)) > kAngleTolerance)
        return "rotation " + Text(rotation) + " is not a quarter turn about Z";
    if (quarters != 0 && !footprint.rotatable)
        return "rotation " + Text(rotation) + ": a " + std::string(footprint.key) + " does not turn";

    const bool unscaled = obstacle.Scale == glm::vec3(0.0f);
    const glm::vec3 scale = unscaled ? glm::vec3(1.0f) : obstacle.Scale;
    // Written as a negated "all positive" so that a NaN component, which fails every comparison,
    // is refused too.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f))
        return "scale " + Text(obstacle.Scale) + " has a component that is not positive";
    // Checked before counting cells, so a huge scale costs nothing.
    const float longest = static_cast<float>(std::max(LevelGrid::COLUMNS, LevelGrid::ROWS));
    if (static_cast<float>(footprint.columns) * scale.x > longest || static_cast<float>(footprint.rows) * scale.y > longest)
        return "scale " + Text(obstacle.Scale) + " makes it larger than the board";
    const std::optional<int> scaledColumns = ScaledCells(footprint.columns, scale.x);
    const std::optional<int> scaledRows = ScaledCells(footprint.rows, scale.y);
    if (!scaledColumns || !scaledRows)
        return "scale " + Text(obstacle.Scale) + " does not make its footprint a whole number of cells";
    int columns = *scaledColumns, rows = *scaledRows;
    // An odd number of quarters lays the footprint along the other axis: a 3x1 Fence at 90 or 270
    // degrees covers one column of three rows. The remainder of -1 is -1, hence the comparison
    // with 0 and not with 1.
    if (quarters % 2 != 0) std::swap(columns, rows);

    if (std::abs(obstacle.Position.z - Metrics::DEFAULT_HEIGHT) > LevelGrid::TOLERANCE)
        return "position " + Text(obstacle.Position) + " is not on the board plane (Z = 5.78)";
    const float half = LevelGrid::STEP * 0.5f;
    // Undoes PositionFor with the turned size: an unturned Fence at (0.3, 0) steps back 0.15 * 2 =
    // 0.3 along X and finds its lower-left cell centred at (0, 0).
    const glm::vec2 lowerLeftCentre = glm::vec2(obstacle.Position) -
                                      glm::vec2(half * static_cast<float>(columns - 1), half * static_cast<float>(rows - 1));
    const std::optional<LevelCell> lowerLeft = LevelGrid::CellAt(lowerLeftCentre);
    if (!lowerLeft) {
        std::ostringstream why;
        why << "position " << Text(obstacle.Position) << " is not the centre of a " << columns << "x" << rows
            << " footprint on the grid";
        return why.str();
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back({lowerLeft->column + c, lowerLeft->row + r});
    return std::nullopt;
}
