#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "game/levels/LevelBuilderData.h"

// An obstacle or a start point of the level data, by where it stands in the file.
struct LevelDataEntry {
    enum class Kind { Obstacle, StartPoint };
    std::size_t area = 0;   // entry of Areas
    std::size_t level = 0;  // entry of that area's Levels
    Kind kind = Kind::Obstacle;
    std::size_t index = 0;  // entry of that layout's Obstacles or SpawningPoint
    auto operator<=>(const LevelDataEntry&) const = default;
};

// What loading level data gave: the data, or none when it was refused, and
// every message about it. Messages name the file, the area, the difficulty,
// the layout and the field.
struct LevelDataLoadResult {
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> data;
    // All that could be read, also when the data is refused (none only when
    // the file is not JSON): the checker looks there for further problems.
    // Its lists of obstacles and start points keep the file's order.
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> read;
    // The obstacles and start points of `read` that had an error of their own.
    std::set<LevelDataEntry> faulty;
    // Any error refuses the data.
    std::vector<std::string> errors;
    // Things the builder survives: unknown fields, entries it never reads.
    std::vector<std::string> warnings;
};

// Reads the level data asset, a JSON file whose fields are named as the
// LevelBuilderNS types name theirs:
//
//   {"Areas": [{"area": "Village", "numberOfLevels": [3, 3, 3, 3],
//               "Levels": [{"Name": "...", "LevelDifficulty": "Easy",
//                           "SpawningPoint": [{"Position": [0, -1.5, 5.78], "Direction": "Up"}],
//                           "Obstacles": [{"Template": "Fence", "Position": [0.3, 0, 5.78],
//                                          "Rotation": [0, 0, 90], "Scale": [0, 0, 0]}]}]},
//              {"area": "Egypt", ...}]}
//
// Enumerations are given by name or by value. "Rotation" and "Scale" may be
// left out (no turn, the template's own scale), and so may "Obstacles", the
// labels "area", "LevelDifficulty" and the layout's "Name".
//
// Data on which the builder would fail, or which cannot be played, is refused
// as a whole: malformed JSON (a number beyond a double's range included), a
// field of the wrong type, a playable area without an entry, a difficulty
// without layouts, fewer layouts than numberOfLevels asks for, a layout
// without start points, a direction that is not one, an unknown template key,
// a coordinate beyond a float's range, a start point off the board, an
// obstacle that would not even touch the board or its walls, one larger than
// the board, and more obstacles in a layout than the board has cells.
class LevelDataLoader {
public:
    // The template of a key, or null when there is none.
    using TemplateLookup = std::function<const engine::Template*(std::string_view key)>;

    // Template keys are checked against ObstacleFootprints; with `templates`
    // each obstacle's template is also resolved, and a key without a template
    // is an error. Without it the obstacles keep a null template. Logs nothing.
    static LevelDataLoadResult Parse(std::string_view text, const std::string& source,
                                     const TemplateLookup& templates = {});
    static LevelDataLoadResult ParseFile(const std::string& path, const TemplateLookup& templates = {});

    // ParseFile, logging every error and warning, and on refusal a last
    // error saying so. Returns the data, or null when it was refused.
    static std::shared_ptr<const LevelBuilderNS::LevelBuilderData> LoadFile(const std::string& path,
                                                                          const TemplateLookup& templates);
};
