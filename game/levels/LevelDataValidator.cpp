/*
 * Checks every layout of the level data for what would make it unplayable and collects one line of
 * text per problem. CheckFile has the loader parse the file and passes what could be read, with
 * the entries already found faulty, to Check. Check walks areas and difficulties by position and
 * hands each layout to a fresh LayoutCheck. There the obstacles are painted onto a grid first,
 * because the start points, the search for unreachable cells and the fruit count all read that
 * grid.
 */
#include "game/levels/LevelDataValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

#include "game/levels/LevelDataLoader.h"
#include "game/levels/ObstacleFootprints.h"

namespace {

// Entry a of Areas is read as the Levels value a + 1, so the value of Egypt is also the number of
// entries up to and including Egypt.
constexpr int kPlayableAreas = static_cast<int>(Levels::Egypt);
// Holds while VeryHard is the last difficulty and the values run from 0 without gaps.
constexpr int kDifficulties = static_cast<int>(LevelDifficulty::VeryHard) + 1;
// Cells connect only across their sides, as the snake moves; a diagonal gap is not a way through.
constexpr std::array<LevelCell, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// One decimal is exact for cell centres; -0.0 is shown as 0.
std::string Number(float value) {
    const float rounded = std::round(value * 10.0f) / 10.0f;
    std::ostringstream out;
    out << (rounded == 0.0f ? 0.0f : rounded);
    return out.str();
}

// Cells are named by the coordinates of their centre, the same ones start positions use, so a
// message can be matched to the file.
std::string CellText(LevelCell cell) {
    const glm::vec2 centre = LevelGrid::CellCentre(cell);
    return "(" + Number(centre.x) + ", " + Number(centre.y) + ")";
}

// Not rounded to one decimal as in CellText: for a position off the grid the stray decimals are
// what the reader has to see.
std::string PointText(glm::vec3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// Rows grow upwards. Down and any value outside the enumeration share the default, so CheckStart
// rejects bad directions before calling this.
LevelCell Step(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Left: return {-1, 0};
        case PlayerDirection::Up: return {0, 1};
        case PlayerDirection::Right: return {1, 0};
        default: return {0, -1};
    }
}

// A negative count walks backwards: from {5, 5} with the step of Up, -2 gives {5, 3}.
LevelCell Offset(LevelCell cell, LevelCell step, int times) {
    return {cell.column + step.column * times, cell.row + step.row * times};
}

// Checks obstacles and the start points against the grid they make, and
// then the free cells between them.
class LayoutCheck {
public:
    LayoutCheck(const LevelBuilderNS::Level& level, Levels area, const std::string& where,
                std::vector<std::string>& problems, const LevelDataValidator::EntryFilter& skip)
        : level_(level), area_(area), where_(where), problems_(problems), skip_(skip) {}

    void Run() {
        // Skipped entries already have an error from the loader. A skipped obstacle covers
        // nothing, so its cells count as free in all later checks.
        for (std::size_t i = 0; i < level_.Obstacles.size(); ++i)
            if (!Skipped(LevelDataEntry::Kind::Obstacle, i)) PlaceObstacle(static_cast<int>(i));
        std::optional<LevelCell> origin;
        for (std::size_t i = 0; i < level_.SpawningPoint.size(); ++i) {
            if (Skipped(LevelDataEntry::Kind::StartPoint, i)) continue;
            const std::optional<LevelCell> head = CheckStart(static_cast<int>(i));
            // The first usable start point becomes the origin. The others are still checked, and
            // one walled off from the origin shows up as part of an unreachable pocket.
            if (head && !origin) {
                origin = head;
                originIndex_ = static_cast<int>(i);
            }
        }
        // With no usable start point there is nothing to measure from, so this check is left out;
        // the fruit count below needs no origin and runs regardless.
        if (origin) CheckReachable(*origin);
        const int fruitCells = LevelDataValidator::FruitCells(grid_);
        if (fruitCells < LevelDataValidator::MIN_FRUIT_CELLS)
            Problem("only " + std::to_string(fruitCells) + " cells are left for fruit (at least " +
                    std::to_string(LevelDataValidator::MIN_FRUIT_CELLS) + " are needed)");
    }

private:
    void Problem(const std::string& what) { problems_.push_back(where_ + ": " + what); }
    // An empty filter skips nothing.
    bool Skipped(LevelDataEntry::Kind kind, std::size_t index) const { return skip_ && skip_(kind, index); }

    std::string ObstacleName(int index) const {
        return "obstacle " + std::to_string(index) + " (" + level_.Obstacles[static_cast<std::size_t>(index)].TemplateKey +
               ")";
    }

    void PlaceObstacle(int index) {
        const LevelBuilderNS::Obstacle& obstacle = level_.Obstacles[static_cast<std::size_t>(index)];
        const std::string name = ObstacleName(index);
        const ObstacleFootprint* footprint = ObstacleFootprints::Find(obstacle.TemplateKey);
        if (!footprint) {
            Problem(name + ": unknown template key");
            return;
        }
        // Scenery of another area is reported but still placed, so that its overlaps and blocked
        // cells are found in the same run.
        if (footprint->area != area_)
            Problem(name + ": is scenery of " + ToString(footprint->area) + ", not of " + ToString(area_));
        std::vector<LevelCell> cells;
        // A returned text is the reason the cells could not be determined; the obstacle then
        // leaves the grid untouched.
        if (const std::optional<std::string> why = ObstacleFootprints::Cells(obstacle, *footprint, cells)) {
            Problem(name + ": " + *why);
            return;
        }
        std::optional<LevelCell> outside;
        // Covered cells hold the index of their obstacle, and FREE here stands for "no overlap
        // found yet".
        int overlapped = LevelGrid::FREE;
        LevelCell overlapAt;
        for (LevelCell cell : cells) {
            if (!LevelGrid::Inside(cell)) {
                // Only the first cell outside is named, while the cells inside the board are still
                // covered.
                if (!outside) outside = cell;
                continue;
            }
            // The earlier owner must be read before Cover is called with this obstacle's index.
            // Only the first overlap is reported, even if several obstacles are hit.
            if (grid_.CoveredBy(cell) != LevelGrid::FREE && overlapped == LevelGrid::FREE) {
                overlapped = grid_.CoveredBy(cell);
                overlapAt = cell;
            }
            grid_.Cover(cell, index);
        }
        if (outside) Problem(name + ": cell " + CellText(*outside) + " is outside the board");
        if (overlapped != LevelGrid::FREE)
            Problem(name + ": overlaps " + ObstacleName(overlapped) + " at " + CellText(overlapAt));
    }

    // Why a cell cannot hold the snake, or none when it can.
    std::optional<std::string> Blocked(LevelCell cell) const {
        if (!LevelGrid::Inside(cell)) return "outside the board";
        const int by = grid_.CoveredBy(cell);
        if (by != LevelGrid::FREE) return "on " + ObstacleName(by);
        return std::nullopt;
    }

    // The head's cell when the start point is usable as the origin of the
    // reachability check.
    std::optional<LevelCell> CheckStart(int index) {
        const LevelBuilderNS::SpawningPoint& point = level_.SpawningPoint[static_cast<std::size_t>(index)];
        const std::string name = "start " + std::to_string(index);
        const std::optional<LevelCell> head = LevelGrid::CellAt(glm::vec2(point.Position));
        if (!head) {
            Problem(name + ": position " + PointText(point.Position) + " is not on a cell of the grid");
            return std::nullopt;
        }
        // The loader accepts enumerations by value, so the number is checked before it is used as
        // a direction.
        const int direction = static_cast<int>(point.Direction);
        if (direction < 0 || direction >= static_cast<int>(PlayerDirection::Count)) {
            Problem(name + ": direction " + std::to_string(direction) + " is not a direction");
            return std::nullopt;
        }
        const LevelCell step = Step(point.Direction);
        static constexpr std::array<const char*, 3> kBody{"head", "node 1", "node 2"};
        for (int n = 0; n < 3; ++n) {
            // The body trails behind the head, opposite to the heading: a start facing Up has its
            // nodes one and two rows below the head.
            const LevelCell cell = Offset(*head, step, -n);
            if (const std::optional<std::string> why = Blocked(cell))
                Problem(name + ": " + kBody[static_cast<std::size_t>(n)] + " at " + CellText(cell) + " is " + *why);
        }
        // Stops at the first blocked cell. If the third cell ahead is blocked, s is 3 and the
        // message says 2 free steps.
        for (int s = 1; s <= LevelDataValidator::FREE_STEPS_AHEAD; ++s) {
            const LevelCell cell = Offset(*head, step, s);
            if (const std::optional<std::string> why = Blocked(cell)) {
                Problem(name + ": only " + std::to_string(s - 1) + " free steps ahead heading " +
                        ToString(point.Direction) + " (at least " + std::to_string(LevelDataValidator::FREE_STEPS_AHEAD) +
                        " are needed); " + CellText(cell) + " is " + *why);
                break;
            }
        }
        // Only a blocked head rules the start out as origin, since the flood has to begin on a
        // free cell. Blocked nodes or too few steps ahead are reported but do not matter here.
        if (!grid_.IsFree(*head)) return std::nullopt;
        return head;
    }

    // Marks every free cell connected to `from`; returns how many there are.
    int Flood(LevelCell from, std::vector<char>& reached) const {
        std::vector<LevelCell> open{from};
        // Cells are marked when pushed, not when popped, so none enters the stack twice and the
        // count stays exact. `from` must be free and not yet marked.
        reached[Index(from)] = 1;
        int count = 0;
        while (!open.empty()) {
            const LevelCell cell = open.back();
            open.pop_back();
            ++count;
            for (LevelCell n : kNeighbours) {
                const LevelCell next = Offset(cell, n, 1);
                // IsFree comes first because a neighbour may lie off the board, where Index would
                // give a wrong or out-of-range position.
                if (!grid_.IsFree(next) || reached[Index(next)]) continue;
                reached[Index(next)] = 1;
                open.push_back(next);
            }
        }
        return count;
    }

    void CheckReachable(LevelCell origin) {
        std::vector<char> reached(LevelGrid::COLUMNS * LevelGrid::ROWS, 0);
        Flood(origin, reached);
        // Copied before the pockets are flooded into `reached`, so that the dead-end pass knows
        // which cells belong to the origin's region.
        std::vector<char> fromOrigin = reached;
        for (int row = 0; row < LevelGrid::ROWS; ++row)
            for (int column = 0; column < LevelGrid::COLUMNS; ++column) {
                const LevelCell cell{column, row};
                if (!grid_.IsFree(cell) || reached[Index(cell)]) continue;
                // Flooding marks the whole pocket, so a pocket of 6 cells gives one message
                // instead of 6. The cell named is its leftmost one in its lowest row.
                const int pocket = Flood(cell, reached);
                Problem(std::to_string(pocket) + " free cells cannot be reached from start " +
                        std::to_string(originIndex_) + ", among them " + CellText(cell));
            }
        for (int row = 0; row < LevelGrid::ROWS; ++row)
            for (int column = 0; column < LevelGrid::COLUMNS; ++column) {
                const LevelCell cell{column, row};
                // Cells in pockets were reported above and are not examined for dead ends.
                if (!fromOrigin[Index(cell)]) continue;
                int open = 0;
                for (LevelCell n : kNeighbours) open += grid_.IsFree(Offset(cell, n, 1)) ? 1 : 0;
                // One open side is the way in, with no second one to leave by; zero means the
                // origin is enclosed on all four sides.
                if (open <= 1) Problem(CellText(cell) + " is a dead end: a snake that goes in cannot come out");
            }
    }

    // Row by row, so row 2, column 3 is 2 * COLUMNS + 3. The cell must be inside the board.
    static std::size_t Index(LevelCell cell) {
        return static_cast<std::size_t>(cell.row * LevelGrid::COLUMNS + cell.column);
    }

    // The references are not copies: level, where, problems and skip must outlive the object,
    // which CheckLayout ensures by using it within one expression.
    const LevelBuilderNS::Level& level_;
    Levels area_;
    const std::string& where_;
    std::vector<std::string>& problems_;
    const LevelDataValidator::EntryFilter& skip_;
    LevelGrid grid_;
    int originIndex_ = 0;
};

}  // namespace

void LevelDataValidator::CheckLayout(const LevelBuilderNS::Level& level, Levels area, const std::string& where,
                                     std::vector<std::string>& problems, const EntryFilter& skip) {
    LayoutCheck(level, area, where, problems, skip).Run();
}

LevelCheckReport LevelDataValidator::Check(const LevelBuilderNS::LevelBuilderData& data,
                                           const std::set<LevelDataEntry>& faulty) {
    LevelCheckReport report;
    // Entries beyond the playable areas are ignored, and missing ones are not reported here.
    const int areas = std::min(static_cast<int>(data.Areas.size()), kPlayableAreas);
    for (int a = 0; a < areas; ++a) {
        const LevelBuilderNS::Area& entry = data.Areas[static_cast<std::size_t>(a)];
        // The position decides which area an entry is for; the label is only compared with it.
        const Levels area = static_cast<Levels>(a + 1);
        const std::string areaWhere = ToString(area) + " (Areas[" + std::to_string(a) + "])";
        if (entry.area != area)
            report.problems.push_back(areaWhere + ": the label says " + ToString(entry.area) +
                                      ", but the entry is read for " + ToString(area));
        const auto check = [&](std::size_t j, const std::string& where) {
            const EntryFilter skip = [&faulty, a, j](LevelDataEntry::Kind kind, std::size_t index) {
                return faulty.contains({static_cast<std::size_t>(a), j, kind, index});
            };
            CheckLayout(entry.Levels[j], area, where, report.problems, skip);
            ++report.layoutsChecked;
        };
        // Without one count per difficulty the layouts cannot be assigned to difficulties, so all
        // of them are checked under their plain index.
        if (entry.numberOfLevels.size() != static_cast<std::size_t>(kDifficulties)) {
            for (std::size_t j = 0; j < entry.Levels.size(); ++j) check(j, areaWhere + ", Levels[" + std::to_string(j) + "]");
            continue;
        }
        // Index in Levels where the current difficulty's layouts begin. With counts of 3, 3, 3, 3
        // the third difficulty starts at 6.
        std::size_t first = 0;
        const int difficulties = std::min(static_cast<int>(entry.numberOfLevels.size()), kDifficulties);
        for (int d = 0; d < difficulties; ++d) {
            const LevelDifficulty difficulty = static_cast<LevelDifficulty>(d);
            // A negative count is taken as 0; cast directly it would wrap to a huge number.
            const auto count = static_cast<std::size_t>(std::max(entry.numberOfLevels[static_cast<std::size_t>(d)], 0));
            // The list may be shorter than the counts promise: with 3, 3, 3, 3 and 10 layouts, the
            // last difficulty checks only Levels[9]. Layouts beyond the sum of the counts are not
            // checked.
            for (std::size_t k = 0; k < count && first + k < entry.Levels.size(); ++k) {
                const LevelBuilderNS::Level& level = entry.Levels[first + k];
                std::string where = areaWhere + ", " + ToString(difficulty) + " layout " + std::to_string(k) +
                                    " (Levels[" + std::to_string(first + k) + "])";
                if (!level.Name.empty()) where += " \"" + level.Name + "\"";
                if (level.LevelDifficulty != difficulty)
                    report.problems.push_back(where + ": the label says " + ToString(level.LevelDifficulty) +
                                              ", but the layout stands among the " + ToString(difficulty) + " ones");
                check(first + k, where);
            }
            first += count;
        }
    }
    return report;
}

int LevelDataValidator::FruitCells(const LevelGrid& grid) {
    std::vector<glm::vec2> covered;
    for (int row = 0; row < LevelGrid::ROWS; ++row)
        for (int column = 0; column < LevelGrid::COLUMNS; ++column)
            if (grid.CoveredBy({column, row}) != LevelGrid::FREE) covered.push_back(LevelGrid::CellCentre({column, row}));
    // Covered cells are treated as squares reaching half a step from their centre.
    const float half = LevelGrid::STEP * 0.5f;
    const float limit = FRUIT_CLEARANCE * FRUIT_CLEARANCE;
    int open = 0;
    // The item grid is the board less its outermost ring of cells.
    for (int row = 1; row < LevelGrid::ROWS - 1; ++row)
        for (int column = 1; column < LevelGrid::COLUMNS - 1; ++column) {
            const glm::vec2 p = LevelGrid::CellCentre({column, row});
            // The distance to each wall must exceed the clearance, whereas for covered cells
            // exactly the clearance is enough.
            bool clear = p.x - LevelGrid::WALL_LEFT > FRUIT_CLEARANCE && LevelGrid::WALL_RIGHT - p.x > FRUIT_CLEARANCE &&
                         p.y - LevelGrid::WALL_BOTTOM > FRUIT_CLEARANCE && LevelGrid::WALL_TOP - p.y > FRUIT_CLEARANCE;
            for (std::size_t i = 0; clear && i < covered.size(); ++i) {
                // Distance to the square's nearest edge, 0 when the point lies within its span on
                // that axis. Two columns away in the same row gives dx = 1.5 steps and dy = 0.
                const float dx = std::max(std::abs(p.x - covered[i].x) - half, 0.0f);
                const float dy = std::max(std::abs(p.y - covered[i].y) - half, 0.0f);
                // Squares are compared, which saves the root; the loop ends at the first covered
                // cell that is too near.
                clear = dx * dx + dy * dy >= limit;
            }
            open += clear ? 1 : 0;
        }
    return open;
}

int LevelDataValidator::CheckFile(const std::string& path, std::ostream& out) {
    // No template lookup is passed, so keys are checked against the footprints only and no
    // templates need to be loaded.
    const LevelDataLoadResult loaded = LevelDataLoader::ParseFile(path);
    std::size_t problems = loaded.errors.size() + loaded.warnings.size();
    for (const std::string& line : loaded.errors) out << line << '\n';
    for (const std::string& line : loaded.warnings) out << line << '\n';
    int layouts = 0;
    // Nothing was read when the file is not JSON; the loader's errors then still make the result
    // 1.
    if (loaded.read) {
        const LevelCheckReport report = Check(*loaded.read, loaded.faulty);
        for (const std::string& line : report.problems) out << line << '\n';
        problems += report.problems.size();
        layouts = report.layoutsChecked;
    }
    out << layouts << " layouts checked, " << problems << " problems\n";
    // Usable as a process exit status. The loader's warnings count too, so data the game would
    // accept can still give 1.
    return problems == 0 ? 0 : 1;
}
