/*
 * Reads level data from JSON text, checks it and gives back typed data along with messages about
 * what is wrong. LoadFile calls ParseFile and logs the outcome, ParseFile reads the bytes for
 * Parse, and Parse lets a Reader walk the tree from areas to layouts to start points and
 * obstacles. The Reader does not stop at the first fault: it notes an error and carries on where
 * it can, and faulty entries keep their places so that indexes match the file. One error is enough
 * to withhold the data; warnings are not.
 */
#include "game/levels/LevelDataLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/JsonExcerpt.h"
#include "game/levels/LevelGrid.h"
#include "game/levels/ObstacleFootprints.h"

using nlohmann::json;

namespace {

// Works as a count because the playable areas are numbered from 1 without a gap and Egypt (2) is
// the last. An area added after Egypt has to take its place here and needs a row in kLevelNames.
constexpr int kPlayableAreas = static_cast<int>(Levels::Egypt);
// The difficulties start at 0 and VeryHard (3) is the last, which makes 4. This is also the length
// numberOfLevels must have.
constexpr int kDifficulties = static_cast<int>(LevelDifficulty::VeryHard) + 1;
// More obstacles than the board has cells cannot stand apart on it.
constexpr std::size_t kMaxObstacles = LevelGrid::COLUMNS * LevelGrid::ROWS;
// An obstacle may be at most as long as the board along any side.
constexpr float kMaxCellsAlongASide = static_cast<float>(std::max(LevelGrid::COLUMNS, LevelGrid::ROWS));

// The lists below are namespace-scope objects initialised from braces, so their backing arrays
// live as long as they do. An initializer_list returned from a function would be left pointing at
// a dead array.
template <class E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

// ReadEnum accepts either column of these tables: the exact, case-sensitive name or the
// enumerator's whole-number value, so "Egypt" and 2 mean the same.
const Names<Levels> kLevelNames{{"Main", Levels::Main}, {"Village", Levels::Village}, {"Egypt", Levels::Egypt}};
const Names<LevelDifficulty> kDifficultyNames{{"Easy", LevelDifficulty::Easy},
                                              {"Medium", LevelDifficulty::Medium},
                                              {"Hard", LevelDifficulty::Hard},
                                              {"VeryHard", LevelDifficulty::VeryHard}};
const Names<PlayerDirection> kDirectionNames{{"Left", PlayerDirection::Left},
                                             {"Up", PlayerDirection::Up},
                                             {"Right", PlayerDirection::Right},
                                             {"Down", PlayerDirection::Down}};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Text(glm::vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Whether a point's X and Y lie on the board, its outermost cell centres
// included, or at most `margin` beyond them.
bool OnBoard(glm::vec3 p, float margin = 0.0f) {
    // The tolerance is added even when the margin is 0, so a border coordinate that float rounding
    // pushed slightly outward still passes.
    const float reach = margin + LevelGrid::TOLERANCE;
    return p.x >= WorldBorders::LEFT_POINT - reach && p.x <= WorldBorders::RIGHT_POINT + reach &&
           p.y >= WorldBorders::BOTTOM_POINT - reach && p.y <= WorldBorders::TOP_POINT + reach;
}

std::string BoardBounds() {
    std::ostringstream out;
    out << "X from " << WorldBorders::LEFT_POINT << " to " << WorldBorders::RIGHT_POINT << ", Y from "
        << WorldBorders::BOTTOM_POINT << " to " << WorldBorders::TOP_POINT;
    return out.str();
}

// Lists the accepted spellings with their numbers for an error message, as in "Easy (0), Medium
// (1), Hard (2), VeryHard (3)".
template <class E>
std::string NameList(const Names<E>& names) {
    std::string list;
    for (const auto& [name, value] : names) {
        if (!list.empty()) list += ", ";
        list += std::string(name) + " (" + std::to_string(static_cast<int>(value)) + ")";
    }
    return list;
}

// Walks the JSON tree into the data types, collecting one message per fault
// with where it is: "<area>, <difficulty> layout <k> (Levels[<j>]), <field>".
class Reader {
public:
    // Keeps references to all three arguments, so they must outlive the reader. Messages go
    // straight into the caller's result.
    Reader(const std::string& source, const LevelDataLoader::TemplateLookup& templates, LevelDataLoadResult& result)
        : source_(source), templates_(templates), result_(result) {}

    // An error makes Parse withhold the data, while a warning leaves it usable. Faults that the
    // builder could not work with therefore belong here, and ignored content belongs in Warning.
    void Error(const std::string& where, const std::string& what) { result_.errors.push_back(Message(where, what)); }
    void Warning(const std::string& where, const std::string& what) { result_.warnings.push_back(Message(where, what)); }

    // Keeps the obstacle or start point being read in step with the file:
    // an entry that could not be read at all still takes its place in the
    // list, and one that raised an error is marked faulty.
    template <class Entry>
    class EntryRead {
    public:
        // Notes the list's length, which is the index this entry will get, and the number of
        // errors so far. It has to be constructed before the entry's first check, or an error
        // raised earlier would not count against the entry.
        EntryRead(Reader& reader, std::vector<Entry>& list, LevelDataEntry::Kind kind)
            : reader_(reader), list_(list), kind_(kind), index_(list.size()), errors_(reader.result_.errors.size()) {}
        // Runs on every way out of the reading function. If obstacle 3 is a plain string, the
        // function returns early with the list still 3 long; a default obstacle is added at index
        // 3 and marked faulty, so the file's obstacle 4 still lands at index 4.
        ~EntryRead() {
            if (list_.size() == index_) list_.emplace_back();
            if (reader_.result_.errors.size() > errors_)
                reader_.result_.faulty.insert({reader_.area_, reader_.level_, kind_, index_});
        }
        // A copy would run the destructor a second time for the same entry.
        EntryRead(const EntryRead&) = delete;
        EntryRead& operator=(const EntryRead&) = delete;

    private:
        Reader& reader_;
        std::vector<Entry>& list_;
        LevelDataEntry::Kind kind_;
        std::size_t index_;
        std::size_t errors_;
    };

    // Reads the areas in file order. An area is appended even when it has faults, so its index in
    // data.Areas stays its index in the file, which is how the builder finds it.
    void ReadData(const json& root, LevelBuilderNS::LevelBuilderData& data) {
        if (!root.is_object()) {
            Error("top level", "is " + TypeOf(root) + ", not an object with \"Areas\"");
            return;
        }
        WarnUnknown(root, "top level", {"Areas"});
        const json* areas = Field(root, "Areas", "Areas", true);
        if (!areas || !IsList(*areas, "Areas")) return;
        for (std::size_t i = 0; i < areas->size(); ++i) {
            if (i >= static_cast<std::size_t>(kPlayableAreas)) {
                Warning("Areas[" + std::to_string(i) + "]", "no playable area has this entry; it is never read");
                continue;
            }
            LevelBuilderNS::Area area;
            ReadArea((*areas)[i], static_cast<int>(i), area);
            data.Areas.push_back(std::move(area));
        }
        // Reports the areas the file stops short of. A file holding just Village has size 1, so
        // the loop runs for i = 1 and names Egypt; a file with two or more entries skips it.
        for (int i = static_cast<int>(areas->size()); i < kPlayableAreas; ++i)
            Error("Areas", "has no entry for " + AreaName(i) + ": every playable area needs one");
    }

private:
    std::string Message(const std::string& where, const std::string& what) const {
        return "[LevelData] " + source_ + ": " + where + ": " + what;
    }

    // Turns a position in Areas into the area's name, undoing the builder's value - 1: position 0
    // is Levels value 1, Village.
    static std::string AreaName(int index) { return ToString(static_cast<Levels>(index + 1)); }
    static std::string TypeOf(const json& value) {
        const std::string name = value.type_name();
        return (name == "array" || name == "object") ? "an " + name : "a " + name;
    }

    // The field, or null (with an error when it is required).
    const json* Field(const json& object, const char* key, const std::string& where, bool required) {
        // The returned pointer leads into the parsed tree and is good as long as that tree. A
        // field set to null counts as present: leaving out "Scale" is accepted, while "Scale":
        // null is returned and then fails as not being a list.
        const auto found = object.find(key);
        if (found != object.end()) return &*found;
        if (required) Error(where, "is missing");
        return nullptr;
    }
    // Reports the fault itself, so a caller that gets false just returns. Calling it twice on the
    // same value would log the error twice.
    bool IsList(const json& value, const std::string& where) {
        if (value.is_array()) return true;
        Error(where, "is " + TypeOf(value) + ", not a list");
        return false;
    }
    bool IsObject(const json& value, const std::string& where) {
        if (value.is_object()) return true;
        Error(where, "is " + TypeOf(value) + ", not an object");
        return false;
    }
    // Brings misspelled optional fields to light: a "Rotaton" would otherwise leave the obstacle
    // unturned with no message. It is a warning, so extra fields do not refuse the data.
    void WarnUnknown(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == key;
            if (!isKnown) Warning(where, "unknown field " + Quoted(key) + " is ignored");
        }
    }

    template <class E>
    std::optional<E> ReadEnum(const json& value, const std::string& where, const Names<E>& names) {
        // A string that matches no name and an integer that matches no value both fall through to
        // the shared error below. A number written as 2.0 is not an integer to the JSON library
        // and is refused too.
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            for (const auto& [name, e] : names)
                if (name == text) return e;
        } else if (value.is_number_integer()) {
            for (const auto& [name, e] : names)
                if (value.get<std::int64_t>() == static_cast<std::int64_t>(e)) return e;
        }
        Error(where, "is " + (value.is_string() || value.is_number() ? value.dump() : TypeOf(value)) + ", not one of " +
                         NameList(names));
        return std::nullopt;
    }

    std::optional<glm::vec3> ReadVector(const json& value, const std::string& where) {
        // The size is tested before the elements are indexed, since indexing a const JSON array
        // past its end is undefined. Whole numbers and fractions are both accepted.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Error(where, "is " + (value.is_array() ? engine::JsonExcerpt(value) : TypeOf(value)) +
                             ", not a list of three numbers");
            return std::nullopt;
        }
        glm::vec3 vector;
        for (glm::length_t i = 0; i < 3; ++i) {
            const double number = value[static_cast<std::size_t>(i)].get<double>();
            // Compared as a double before the cast, because converting a double beyond float's
            // range is undefined. A value such as 1e39 parses well as a double but exceeds float's
            // maximum of about 3.4e38. Writing the test as a negated <= makes NaN fail as well.
            if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                Error(where, "is " + engine::JsonExcerpt(value) + ": " + value[static_cast<std::size_t>(i)].dump() +
                                 " is beyond the range of a coordinate");
                return std::nullopt;
            }
            vector[i] = static_cast<float>(number);
        }
        return vector;
    }

    // numberOfLevels, or none when it is unusable.
    std::optional<std::vector<std::int32_t>> ReadCounts(const json& value, const std::string& where) {
        if (!IsList(value, where)) return std::nullopt;
        if (value.size() != static_cast<std::size_t>(kDifficulties)) {
            Error(where, "has " + std::to_string(value.size()) +
                             " entries; it needs one per difficulty (Easy, Medium, Hard, VeryHard)");
            return std::nullopt;
        }
        std::vector<std::int32_t> counts;
        // A bad count does not end the loop, so one run reports the faults of all four. The counts
        // gathered are then dropped as a whole, because after a skipped one the rest would sit
        // under the wrong difficulty.
        bool usable = true;
        for (int d = 0; d < kDifficulties; ++d) {
            const json& count = value[static_cast<std::size_t>(d)];
            const std::string at = where + "[" + std::to_string(d) + "] (" + ToString(static_cast<LevelDifficulty>(d)) + ")";
            // The upper limit keeps the later cast to int32 exact.
            if (!count.is_number_integer() || count.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                Error(at, "is " + (count.is_number() ? count.dump() : TypeOf(count)) + ", not a whole number of layouts");
                usable = false;
                continue;
            }
            const std::int64_t n = count.get<std::int64_t>();
            // A count of 0 would leave the builder drawing from an empty range for that
            // difficulty.
            if (n < 1) {
                Error(at, "is " + std::to_string(n) + ": every difficulty needs at least one layout");
                usable = false;
                continue;
            }
            counts.push_back(static_cast<std::int32_t>(n));
        }
        if (!usable) return std::nullopt;
        return counts;
    }

    void ReadArea(const json& value, int index, LevelBuilderNS::Area& area) {
        const std::string where = AreaName(index) + " (Areas[" + std::to_string(index) + "])";
        // Set before anything is read, because EntryRead uses it to say where a faulty entry
        // stands.
        area_ = static_cast<std::size_t>(index);
        // The position decides first; a readable "area" label then replaces the value. A missing
        // or unreadable label leaves the one from the position.
        area.area = static_cast<Levels>(index + 1);
        if (!IsObject(value, where)) return;
        WarnUnknown(value, where, {"area", "numberOfLevels", "Levels"});
        if (const json* label = Field(value, "area", where + ", area", false))
            if (auto read = ReadEnum(*label, where + ", area", kLevelNames)) area.area = *read;

        std::optional<std::vector<std::int32_t>> counts;
        if (const json* field = Field(value, "numberOfLevels", where + ", numberOfLevels", true))
            counts = ReadCounts(*field, where + ", numberOfLevels");
        if (counts) area.numberOfLevels = *counts;

        const json* levels = Field(value, "Levels", where + ", Levels", true);
        if (!levels || !IsList(*levels, where + ", Levels")) return;
        // The sum of the counts is the number of layouts the builder can reach. Asking for more
        // than the list holds is an error, since its offsets could run past the end; having more
        // is a warning. With counts [1, 1, 1, 1] and 6 layouts, the warning names Levels[4].
        std::size_t needed = 0;
        if (counts)
            for (std::int32_t n : *counts) needed += static_cast<std::size_t>(n);
        if (counts && levels->size() < needed)
            Error(where + ", Levels", "has " + std::to_string(levels->size()) + " layouts; numberOfLevels asks for " +
                                          std::to_string(needed));
        if (counts && levels->size() > needed)
            Warning(where + ", Levels", "layouts from Levels[" + std::to_string(needed) +
                                            "] on are beyond numberOfLevels and are never built");

        // Goes through the whole list, including layouts beyond numberOfLevels, so an error in one
        // of those still refuses the data.
        for (std::size_t j = 0; j < levels->size(); ++j) {
            std::string layout = where + ", Levels[" + std::to_string(j) + "]";
            LevelDifficulty difficulty = LevelDifficulty::Easy;
            if (counts) {
                // Finds the difficulty whose range holds j, stepping past whole ranges. With
                // counts [2, 3, 1, 1] and j = 4, first goes from 0 to 2 and d to 1; 4 is below 2 +
                // 3, so this is Medium layout 4 - 2 = 2.
                std::size_t first = 0;
                int d = 0;
                while (d < kDifficulties && j >= first + static_cast<std::size_t>((*counts)[d])) first += (*counts)[d++];
                // When j lies beyond all the counts, d has reached 4, which is no difficulty. The
                // message then keeps the plain Levels[j] form and the difficulty stays Easy.
                if (d < kDifficulties) {
                    difficulty = static_cast<LevelDifficulty>(d);
                    layout = where + ", " + ToString(difficulty) + " layout " + std::to_string(j - first) + " (Levels[" +
                             std::to_string(j) + "])";
                }
            }
            LevelBuilderNS::Level level;
            level.LevelDifficulty = difficulty;
            // Must be set before ReadLevel, whose entries are marked faulty under this layout
            // index.
            level_ = j;
            ReadLevel((*levels)[j], layout, level);
            // Appended even when ReadLevel gave up early, so later layouts keep their indexes.
            area.Levels.push_back(std::move(level));
        }
    }

    void ReadLevel(const json& value, const std::string& where, LevelBuilderNS::Level& level) {
        if (!IsObject(value, where)) return;
        WarnUnknown(value, where, {"Name", "LevelDifficulty", "SpawningPoint", "Obstacles"});
        // Optional, but a value of the wrong type is still an error and not treated as missing.
        if (const json* name = Field(value, "Name", where + ", Name", false)) {
            if (name->is_string())
                level.Name = name->get<std::string>();
            else
                Error(where + ", Name", "is " + TypeOf(*name) + ", not a string");
        }
        if (const json* label = Field(value, "LevelDifficulty", where + ", LevelDifficulty", false))
            if (auto read = ReadEnum(*label, where + ", LevelDifficulty", kDifficultyNames)) level.LevelDifficulty = *read;

        const std::string pointsWhere = where + ", SpawningPoint";
        const json* points = Field(value, "SpawningPoint", pointsWhere, true);
        if (points && IsList(*points, pointsWhere)) {
            // An empty list passes IsList and the loop below would not run, so without this check
            // the fault would surface only when the builder met the layout.
            if (points->empty()) Error(pointsWhere, "is empty: a layout needs at least one start point");
            for (std::size_t i = 0; i < points->size(); ++i)
                ReadSpawningPoint((*points)[i], pointsWhere + "[" + std::to_string(i) + "]", level);
        }

        const std::string obstaclesWhere = where + ", Obstacles";
        // May be left out: the layout then has no obstacles and that is no fault.
        const json* obstacles = Field(value, "Obstacles", obstaclesWhere, false);
        // Too many obstacles give one error and none is read, which spares a message for each. The
        // second branch asks is_array directly because IsList has already reported a value that is
        // not a list.
        if (obstacles && IsList(*obstacles, obstaclesWhere) && obstacles->size() > kMaxObstacles) {
            Error(obstaclesWhere, "has " + std::to_string(obstacles->size()) + " obstacles; the board has room for at most " +
                                      std::to_string(kMaxObstacles));
        } else if (obstacles && obstacles->is_array())
            for (std::size_t i = 0; i < obstacles->size(); ++i)
                ReadObstacle((*obstacles)[i], obstaclesWhere + "[" + std::to_string(i) + "]", level);
    }

    void ReadSpawningPoint(const json& value, const std::string& where, LevelBuilderNS::Level& level) {
        // Named so that it lives to the end of the function; a temporary would be destroyed at
        // once and add its default entry before the real one was read.
        const EntryRead entry(*this, level.SpawningPoint, LevelDataEntry::Kind::StartPoint);
        if (!IsObject(value, where)) return;
        WarnUnknown(value, where, {"Position", "Direction"});
        LevelBuilderNS::SpawningPoint point;
        // Position and direction are checked independently, so a point with both wrong gets both
        // messages.
        if (const json* position = Field(value, "Position", where + ".Position", true))
            if (auto read = ReadVector(*position, where + ".Position")) {
                point.Position = *read;
                // Called without a margin, unlike for obstacles: the head has to start within the
                // outermost cell centres, not in the walls.
                if (!OnBoard(point.Position))
                    Error(where + ".Position", "is " + Text(point.Position) + ", off the board (" + BoardBounds() +
                                                   "): the snake cannot start there");
            }
        if (const json* direction = Field(value, "Direction", where + ".Direction", true))
            if (auto read = ReadEnum(*direction, where + ".Direction", kDirectionNames)) point.Direction = *read;
        level.SpawningPoint.push_back(point);
    }

    void ReadObstacle(const json& value, const std::string& where, LevelBuilderNS::Level& level) {
        const EntryRead entry(*this, level.Obstacles, LevelDataEntry::Kind::Obstacle);
        if (!IsObject(value, where)) return;
        WarnUnknown(value, where, {"Template", "Position", "Rotation", "Scale"});
        LevelBuilderNS::Obstacle obstacle;
        // Stays null when the key is missing, not a string or unknown. The size check is then
        // skipped and the position is judged by the obstacle's centre alone.
        const ObstacleFootprint* footprint = nullptr;
        if (const json* key = Field(value, "Template", where + ".Template", true)) {
            if (!key->is_string()) {
                Error(where + ".Template", "is " + TypeOf(*key) + ", not a template key");
            } else {
                // Kept even when the key turns out to be unknown, since the builder quotes it for
                // an obstacle without a template.
                obstacle.TemplateKey = key->get<std::string>();
                footprint = ObstacleFootprints::Find(obstacle.TemplateKey);
                if (!footprint) {
                    Error(where + ".Template", "unknown template key " + Quoted(obstacle.TemplateKey));
                } else if (templates_) {
                    // Reached only for a known key and when a lookup was given. Without a lookup
                    // the data can still be checked, with its templates left unresolved.
                    obstacle.Template = templates_(obstacle.TemplateKey);
                    if (!obstacle.Template)
                        Error(where + ".Template", "no template is supplied for " + Quoted(obstacle.TemplateKey));
                }
            }
        }
        // True when no scale is given. It turns false for an unreadable or oversized scale, so
        // that a bad size does not widen the margin for the position below.
        bool sized = true;
        if (const json* scale = Field(value, "Scale", where + ".Scale", false)) {
            const std::optional<glm::vec3> read = ReadVector(*scale, where + ".Scale");
            if (read) obstacle.Scale = *read;
            sized = read && (!footprint || CheckSize(obstacle.Scale, *footprint, where + ".Scale"));
        }
        if (const json* position = Field(value, "Position", where + ".Position", true))
            if (auto read = ReadVector(*position, where + ".Position")) {
                obstacle.Position = *read;
                // It may stand in the walls around the board, but not beyond them.
                const float margin = LevelGrid::STEP + (footprint && sized ? HalfExtent(obstacle.Scale, *footprint) : 0.0f);
                // The margin is one step for the wall plus half the obstacle's longer side. A
                // footprint of 4 columns by 1 row at scale 1 adds 2 steps, so its centre may lie
                // up to 3 steps beyond the outermost cell centres.
                if (!OnBoard(obstacle.Position, margin))
                    Error(where + ".Position", "is " + Text(obstacle.Position) +
                                                   ", off the board: it would not touch the board or its walls (" +
                                                   BoardBounds() + ")");
            }
        if (const json* rotation = Field(value, "Rotation", where + ".Rotation", false))
            if (auto read = ReadVector(*rotation, where + ".Rotation")) obstacle.Rotation = *read;
        level.Obstacles.push_back(std::move(obstacle));
    }

    // Half the longer side of the obstacle, in world units, however it is turned.
    static float HalfExtent(glm::vec3 scale, const ObstacleFootprint& footprint) {
        // Follows PlaceObstacle, which leaves the clone's scale alone when this one is all zero,
        // so the plain footprint counts. The absolute value is taken because a negative scale
        // mirrors an obstacle without making it smaller.
        const glm::vec3 s = scale == glm::vec3(0.0f) ? glm::vec3(1.0f) : glm::abs(scale);
        // A footprint of 3 columns by 2 rows at scale (2, 4, 1) spans 6 by 8 cells; the longer
        // side, 8, gives a half extent of 4 steps.
        const float cells = std::max(static_cast<float>(footprint.columns) * s.x, static_cast<float>(footprint.rows) * s.y);
        return 0.5f * LevelGrid::STEP * cells;
    }

    // An obstacle larger than the board along a side cannot stand on it.
    bool CheckSize(glm::vec3 scale, const ObstacleFootprint& footprint, const std::string& where) {
        // A footprint has no depth of its own, so Z counts as one cell times its scale. An
        // all-zero scale gives 0 cells and passes.
        const glm::vec3 cells(static_cast<float>(footprint.columns) * std::abs(scale.x),
                              static_cast<float>(footprint.rows) * std::abs(scale.y), std::abs(scale.z));
        if (cells.x <= kMaxCellsAlongASide && cells.y <= kMaxCellsAlongASide && cells.z <= kMaxCellsAlongASide) return true;
        std::ostringstream why;
        why << "is " << Text(scale) << ": it makes a " << footprint.key << " larger than the board (at most "
            << kMaxCellsAlongASide << " cells along a side)";
        Error(where, why.str());
        return false;
    }

    const std::string& source_;
    const LevelDataLoader::TemplateLookup& templates_;
    LevelDataLoadResult& result_;
    // Where the entry being read stands: its area and layout.
    std::size_t area_ = 0;
    std::size_t level_ = 0;
};

}  // namespace

LevelDataLoadResult LevelDataLoader::Parse(std::string_view text, const std::string& source,
                                           const TemplateLookup& templates) {
    LevelDataLoadResult result;
    Reader reader(source, templates, result);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers beyond the range of a double.
        reader.Error("malformed JSON", e.what());
        return result;
    }
    // Built even if errors follow, because result.read hands over whatever was read, with the
    // indexes in result.faulty pointing into it.
    auto data = std::make_shared<LevelBuilderNS::LevelBuilderData>();
    reader.ReadData(root, *data);
    // Copied before the move below: the other way round, read would receive an emptied pointer.
    // After a run without errors both point to the same object; otherwise data stays null.
    result.read = data;
    if (result.errors.empty()) result.data = std::move(data);
    return result;
}

LevelDataLoadResult LevelDataLoader::ParseFile(const std::string& path, const TemplateLookup& templates) {
    std::error_code ec;
    std::ifstream in;
    // The error_code overload reports a missing path as false without throwing. Directories are
    // turned away here because some platforms let a stream open them. Binary mode keeps the bytes
    // as they are in the file.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    // The stream is checked after reading, to catch a failure partway. An empty file is not one:
    // it reaches Parse as empty text and is reported there as malformed JSON.
    if (!in.is_open() || in.bad()) {
        LevelDataLoadResult result;
        result.errors.push_back("[LevelData] " + path + ": cannot be read");
        return result;
    }
    return Parse(text.str(), path, templates);
}

// Logs the messages that Parse and ParseFile only collect. The result is null after any error,
// which LevelBuilder answers with its default board.
std::shared_ptr<const LevelBuilderNS::LevelBuilderData> LevelDataLoader::LoadFile(const std::string& path,
                                                                                const TemplateLookup& templates) {
    LevelDataLoadResult result = ParseFile(path, templates);
    for (const std::string& warning : result.warnings) engine::Log::Warning(warning);
    for (const std::string& error : result.errors) engine::Log::Error(error);
    // Comes after the single errors, so the log ends with the consequence and their number.
    if (!result.data)
        engine::Log::Error("[LevelData] " + path + ": the level data is refused (" + std::to_string(result.errors.size()) +
                           " errors); levels are built without obstacles until it is fixed");
    return result.data;
}
