#pragma once
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "game/core/Levels.h"
#include "game/levels/LevelBuilderData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/levels/LevelGrid.h"

// What the checker found in level data.
struct LevelCheckReport {
    int layoutsChecked = 0;
    // One line per problem, naming the area, difficulty, layout, obstacle or
    // start point, and what is wrong.
    std::vector<std::string> problems;
};

// Checks what level data cannot show while the game runs, on the board grid
// of LevelGrid with the footprints of ObstacleFootprints:
// - every obstacle stands on whole cells of the board plane, inside the
//   board, of its own area's scenery, overlapping no other obstacle;
// - every start point is a cell whose head and two nodes behind it (opposite
//   to the start direction) are free, with at least three free steps ahead;
// - every free cell can be reached from the first start point, and none is a
//   dead end (a cell with one free neighbour: the snake cannot turn back);
// - enough cells of the item grid stay clear of obstacles and walls for fruit;
// - the area and difficulty labels agree with where the entries stand.
class LevelDataValidator {
public:
    static constexpr int FREE_STEPS_AHEAD = 3;
    // Radius the item spawner keeps clear of every collider around a fruit.
    static constexpr float FRUIT_CLEARANCE = 0.6f;
    // Fewest cells of the item grid a layout leaves open for fruit.
    static constexpr int MIN_FRUIT_CELLS = 60;

    // Checks every layout the builder can draw, leaving out the `faulty`
    // entries (the loader has reported those). An area whose numberOfLevels
    // is unusable has every layout checked, named by its place in Levels.
    static LevelCheckReport Check(const LevelBuilderNS::LevelBuilderData& data,
                                  const std::set<LevelDataEntry>& faulty = {});
    // Checks one layout of `area`; each problem begins with `where`. The
    // obstacles and start points for which `skip` holds are left out.
    using EntryFilter = std::function<bool(LevelDataEntry::Kind kind, std::size_t index)>;
    static void CheckLayout(const LevelBuilderNS::Level& level, Levels area, const std::string& where,
                            std::vector<std::string>& problems, const EntryFilter& skip = {});
    // The cells of the item grid (X -2.1 to 2.1, Y -2.7 to 4.5) farther than
    // FRUIT_CLEARANCE from every covered cell and every wall.
    static int FruitCells(const LevelGrid& grid);

    // Loads the file and checks all of it that could be read, also when the
    // loader refuses it. Writes one line per problem (the loader's errors and
    // warnings first) and a last line "N layouts checked, M problems".
    // Returns 0 when there is no problem, 1 otherwise.
    static int CheckFile(const std::string& path, std::ostream& out);
};
