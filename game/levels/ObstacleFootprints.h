#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Levels.h"
#include "game/levels/LevelGrid.h"
#include "game/levels/Obstacle.h"

// The cells of the board grid an obstacle kind covers, before any rotation
// or scale of the obstacle.
struct ObstacleFootprint {
    // The template key the level data names the kind by.
    std::string_view key;
    // The area whose scenery the kind belongs to.
    Levels area;
    // Cells along X and along Y at rotation 0.
    int columns;
    int rows;
    // Whether level data may turn it (in quarter turns about Z, which swap
    // columns and rows). The others stand as their template has them.
    bool rotatable;
};

// The one table of obstacle kinds and their footprints, shared by the level
// data loader, the checker and the content that makes the templates.
//
// Position convention: an obstacle's Position is the centre of its footprint,
// that is the centre of the footprint's lower-left cell plus half the
// footprint less half a cell in each direction. A 1x1 kind sits on a cell
// centre; a 2x2 House whose lower-left cell is centred at (0, 0) has its
// Position at (0.15, 0.15); a Fence along X (3 columns, 1 row) with its
// lower-left cell at (0, 0) has its Position at (0.3, 0). A template's
// collider is centred on its origin and no larger than its footprint (0.3
// per cell), so that a layout blocks only the cells the checker counts.
// Footprints are those of templates whose root has scale 1: an obstacle's
// Scale replaces that scale, and so multiplies the footprint along X and Y.
//
// Obstacle positions are relative to the obstacles parent, which sits at the
// world origin without rotation or scale; obstacles therefore have Z at the
// board height (Metrics::DEFAULT_HEIGHT) in the data.
class ObstacleFootprints {
public:
    static std::span<const ObstacleFootprint> All();
    // The footprint of a template key, or null for an unknown key.
    static const ObstacleFootprint* Find(std::string_view key);

    // The Position of an obstacle covering `columns` x `rows` cells from `lowerLeft`.
    static glm::vec2 PositionFor(LevelCell lowerLeft, int columns, int rows);

    // The cells an obstacle of the given kind covers with its rotation and
    // scale, appended to `cells` (also cells outside the board). When the
    // obstacle cannot cover whole cells of the grid (a turn a kind does not
    // allow, a scale that is not a whole number of cells or makes it longer
    // than the board, a position between footprint centres, a tilt off the
    // board plane) nothing is appended and the reason is returned.
    static std::optional<std::string> Cells(const LevelBuilderNS::Obstacle& obstacle, const ObstacleFootprint& footprint,
                                            std::vector<LevelCell>& cells);
};
