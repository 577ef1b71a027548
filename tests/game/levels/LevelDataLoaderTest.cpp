/*
 * Feeds LevelDataLoader JSON text and files, and checks what comes back: the parsed data or a
 * refusal, with lists of errors and warnings. Most inputs start from one small valid document,
 * kValid, which a JSON patch or a plain text replacement changes in a few places, so that a
 * failure points at the change. Parse is tested on text in memory, first without and then with a
 * template lookup, and LoadFile on scratch files with the log captured. The helpers search and
 * join the message lists, so that a failed expectation can print what the loader reported.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "game/levels/LevelDataLoader.h"
#include "tests/support/ScratchDirectory.h"

using nlohmann::json;

namespace {

// Two areas, one layout per difficulty, each with one start point and one tree.
constexpr const char* kValid = R"({"Areas": [
  {"area": "Village", "numberOfLevels": [1, 1, 1, 1], "Levels": [
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Tree", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Tree", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Tree", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Tree", "Position": [0.9, 0.9, 5.78]}]}]},
  {"area": "Egypt", "numberOfLevels": [1, 1, 1, 1], "Levels": [
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Palm", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Palm", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Palm", "Position": [0.9, 0.9, 5.78]}]},
    {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": "Up"}],
     "Obstacles": [{"Template": "Palm", "Position": [0.9, 0.9, 5.78]}]}]}]})";

// The valid data with a JSON patch applied.
std::string Patched(const char* patch) { return json::parse(kValid).patch(json::parse(patch)).dump(); }

// The valid data with the first start point's position replaced by `position`
// as it is written, which may be JSON no value can be dumped back to.
std::string WithFirstStart(const std::string& position) {
    // The first match is the start point of Village's Levels[0], which is why cases built this way
    // expect messages about its Easy layout. Obstacle positions are written [0.9, 0.9, 5.78] and
    // do not match. If the spacing in kValid changed, find would return npos and replace would
    // throw std::out_of_range.
    std::string text = kValid;
    const std::string first = "[0, 0, 5.78]";
    return text.replace(text.find(first), first.size(), position);
}

// A JSON list of `count` copies of `item`.
std::string Repeated(const std::string& item, int count) {
    // Repeated("x", 3) gives "[x, x, x]": the separator goes in front of each item but the first,
    // and a count of zero gives the empty list "[]".
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + item;
    return list + "]";
}

// Matches the fragment anywhere in a line, so an expectation need not spell out the whole message.
// An empty list gives false, so a message that was not reported fails the test.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Puts one message on each line for the failure output; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

}  // namespace

TEST(LevelDataLoader, ReadsEveryFieldWithDefaultsAndEnumerationsByNameOrValue) {
    // The patch works on Levels[2], the Hard layout, since numberOfLevels has one layout for each
    // difficulty. The path ending in "/-" appends, so the fence becomes Obstacles[1] behind the
    // tree already in kValid. Direction is given as the number 2 and LevelDifficulty as a name,
    // which covers both ways to write an enumeration.
    const std::string text = Patched(R"([
        {"op": "replace", "path": "/Areas/0/Levels/2/SpawningPoint/0", "value": {"Position": [0.3, -0.6, 5.78], "Direction": 2}},
        {"op": "add", "path": "/Areas/0/Levels/2/Obstacles/-", "value":
            {"Template": "Fence", "Position": [0.3, 0, 5.78], "Rotation": [0, 0, 90], "Scale": [2, 1, 1]}},
        {"op": "add", "path": "/Areas/0/Levels/2/Name", "value": "Lane"},
        {"op": "add", "path": "/Areas/0/Levels/2/LevelDifficulty", "value": "Hard"}])");
    // Without a lookup the template keys are kept but not resolved, which is why tree.Template is
    // expected to be null further down.
    const LevelDataLoadResult loaded = LevelDataLoader::Parse(text, "levels.json");
    // An ASSERT ends the test here on a refusal, because the lines below dereference loaded.data.
    // The size checks further down guard the indexing after them in the same way.
    ASSERT_TRUE(loaded.data) << Joined(loaded.errors);
    // Name, LevelDifficulty, Rotation and Scale are absent from kValid, so an empty list shows
    // that the loader knows these optional fields.
    EXPECT_TRUE(loaded.warnings.empty()) << Joined(loaded.warnings);
    ASSERT_EQ(loaded.data->Areas.size(), 2u);
    const LevelBuilderNS::Area& village = loaded.data->Areas[0];
    EXPECT_EQ(village.area, Levels::Village);
    EXPECT_EQ(village.numberOfLevels, (std::vector<std::int32_t>{1, 1, 1, 1}));
    ASSERT_EQ(village.Levels.size(), 4u);
    // Without a label the difficulty comes from the layout's place.
    EXPECT_EQ(village.Levels[1].LevelDifficulty, LevelDifficulty::Medium);

    const LevelBuilderNS::Level& lane = village.Levels[2];
    EXPECT_EQ(lane.Name, "Lane");
    EXPECT_EQ(lane.LevelDifficulty, LevelDifficulty::Hard);
    ASSERT_EQ(lane.SpawningPoint.size(), 1u);
    // The comparison is exact, with no tolerance: the number read from JSON has to end up as the
    // same float that the literal gives.
    EXPECT_EQ(lane.SpawningPoint[0].Position, glm::vec3(0.3f, -0.6f, 5.78f));
    EXPECT_EQ(lane.SpawningPoint[0].Direction, PlayerDirection::Right);
    ASSERT_EQ(lane.Obstacles.size(), 2u);
    const LevelBuilderNS::Obstacle& tree = lane.Obstacles[0];
    EXPECT_EQ(tree.TemplateKey, "Tree");
    EXPECT_EQ(tree.Template, nullptr);
    EXPECT_EQ(tree.Position, glm::vec3(0.9f, 0.9f, 5.78f));
    EXPECT_EQ(tree.Rotation, glm::vec3(0.0f));
    // A Scale left out of the data stays at zero, not one, so code that reads it must be ready for
    // zero.
    EXPECT_EQ(tree.Scale, glm::vec3(0.0f));
    const LevelBuilderNS::Obstacle& fence = lane.Obstacles[1];
    EXPECT_EQ(fence.Rotation, glm::vec3(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(fence.Scale, glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(loaded.data->Areas[1].area, Levels::Egypt);
}

// Every fault the builder would trip over refuses the data, with a message
// naming the file, the area, the difficulty, the layout and the field.
TEST(LevelDataLoader, RefusesDataTheBuilderWouldFailOn) {
    // Messages name an area by its place in the list: Areas[0] is reported as Village even when
    // the entry is a string or its label is true. The index in Levels[n] runs through the whole
    // area, while the layout number starts again at each difficulty, so Levels[3] is VeryHard
    // layout 0 here.
    struct Case {
        // Held as text because some cases are malformed, or hold numbers or nesting that must
        // reach the parser exactly as written.
        std::string text;
        // Part of one expected message; shorter fragments leave out the file and area that other
        // cases already check.
        std::string fragment;
    };
    // Several cases sit at a limit. Setting numberOfLevels[3] to 2 asks for 1 + 1 + 1 + 2 = 5
    // layouts where 4 exist. 1e400 overflows a double, so parsing itself fails, while 1e308 is a
    // valid double beyond the range of a float. The board spans -2.4 to 2.4 and -3 to 4.8 in steps
    // of 0.3, which makes 17 by 27 = 459 cells, so 460 obstacles are one too many. A scale of -28
    // is refused against the limit of 27, so its size counts and not its sign.
    const std::vector<Case> cases{
        {R"({"Areas": [)", "levels.json: malformed JSON: [json.exception.parse_error"},
        {"[]", "levels.json: top level: is an array, not an object with \"Areas\""},
        {Patched(R"([{"op": "remove", "path": "/Areas"}])"), "levels.json: Areas: is missing"},
        {Patched(R"([{"op": "replace", "path": "/Areas", "value": 3}])"), "Areas: is a number, not a list"},
        {Patched(R"([{"op": "remove", "path": "/Areas/1"}])"),
         "Areas: has no entry for Egypt: every playable area needs one"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0", "value": "Village"}])"),
         "Village (Areas[0]): is a string, not an object"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/area", "value": true}])"),
         "Village (Areas[0]), area: is a boolean, not one of Main (0), Village (1), Egypt (2)"},
        {Patched(R"([{"op": "remove", "path": "/Areas/0/numberOfLevels"}])"),
         "Village (Areas[0]), numberOfLevels: is missing"},
        {Patched(R"([{"op": "remove", "path": "/Areas/1/numberOfLevels/3"}])"),
         "Egypt (Areas[1]), numberOfLevels: has 3 entries; it needs one per difficulty"},
        {Patched(R"([{"op": "replace", "path": "/Areas/1/numberOfLevels/2", "value": 0}])"),
         "Egypt (Areas[1]), numberOfLevels[2] (Hard): is 0: every difficulty needs at least one layout"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/numberOfLevels/1", "value": 1.5}])"),
         "Village (Areas[0]), numberOfLevels[1] (Medium): is 1.5, not a whole number of layouts"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/numberOfLevels/3", "value": 2}])"),
         "Village (Areas[0]), Levels: has 4 layouts; numberOfLevels asks for 5"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/Levels", "value": {}}])"),
         "Village (Areas[0]), Levels: is an object, not a list"},
        {Patched(R"([{"op": "replace", "path": "/Areas/1/Levels/1/SpawningPoint", "value": []}])"),
         "Egypt (Areas[1]), Medium layout 0 (Levels[1]), SpawningPoint: is empty: a layout needs at least one start point"},
        {Patched(R"([{"op": "remove", "path": "/Areas/1/Levels/3/SpawningPoint"}])"),
         "Egypt (Areas[1]), VeryHard layout 0 (Levels[3]), SpawningPoint: is missing"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/Levels/0/SpawningPoint/0/Direction", "value": "Sideways"}])"),
         "Village (Areas[0]), Easy layout 0 (Levels[0]), SpawningPoint[0].Direction: is \"Sideways\", not one of Left (0), "
         "Up (1), Right (2), Down (3)"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/Levels/0/SpawningPoint/0/Direction", "value": 4}])"),
         "SpawningPoint[0].Direction: is 4, not one of"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/Levels/2/SpawningPoint/0/Position", "value": [0, 0]}])"),
         "Village (Areas[0]), Hard layout 0 (Levels[2]), SpawningPoint[0].Position: is [0,0], not a list of three numbers"},
        {Patched(R"([{"op": "add", "path": "/Areas/0/Levels/0/LevelDifficulty", "value": "Impossible"}])"),
         "Easy layout 0 (Levels[0]), LevelDifficulty: is \"Impossible\", not one of Easy (0)"},
        {Patched(R"([{"op": "replace", "path": "/Areas/1/Levels/2/Obstacles/0/Template", "value": "Sphinx"}])"),
         "Egypt (Areas[1]), Hard layout 0 (Levels[2]), Obstacles[0].Template: unknown template key \"Sphinx\""},
        {Patched(R"([{"op": "replace", "path": "/Areas/1/Levels/2/Obstacles/0/Template", "value": 7}])"),
         "Obstacles[0].Template: is a number, not a template key"},
        {Patched(R"([{"op": "remove", "path": "/Areas/0/Levels/1/Obstacles/0/Position"}])"),
         "Village (Areas[0]), Medium layout 0 (Levels[1]), Obstacles[0].Position: is missing"},
        {Patched(R"([{"op": "add", "path": "/Areas/0/Levels/1/Obstacles/0/Rotation", "value": "90"}])"),
         "Obstacles[0].Rotation: is a string, not a list of three numbers"},
        {Patched(R"([{"op": "add", "path": "/Areas/0/Levels/1/Obstacles/0/Scale", "value": [1, "2", 1]}])"),
         "Obstacles[0].Scale: is [1,\"2\",1], not a list of three numbers"},
        {Patched(R"([{"op": "replace", "path": "/Areas/0/Levels/1/Obstacles", "value": {"Template": "Tree"}}])"),
         "Village (Areas[0]), Medium layout 0 (Levels[1]), Obstacles: is an object, not a list"},
        {R"({"Areas": [1e400]})", "levels.json: malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {WithFirstStart(std::string(100000, '[') + std::string(100000, ']')),
         "Village (Areas[0]), Easy layout 0 (Levels[0]), SpawningPoint[0].Position: is [[[[[[[[[...]]]]]]]]], not a list of "
         "three numbers"},
        {WithFirstStart("[1e308, 0, 5.78]"), "SpawningPoint[0].Position: is [1e+308,0,5.78]: 1e+308 is beyond the range of a "
                                             "coordinate"},
        {WithFirstStart("[9, 0, 5.78]"), "Village (Areas[0]), Easy layout 0 (Levels[0]), SpawningPoint[0].Position: is (9, 0, "
                                         "5.78), off the board (X from -2.4 to 2.4, Y from -3 to 4.8): the snake cannot start "
                                         "there"},
        {WithFirstStart("[0, -3.3, 5.78]"), "SpawningPoint[0].Position: is (0, -3.3, 5.78), off the board"},
        {Patched(R"([{"op": "replace", "path": "/Areas/1/Levels/0/Obstacles/0/Position", "value": [0, 9, 5.78]}])"),
         "Egypt (Areas[1]), Easy layout 0 (Levels[0]), Obstacles[0].Position: is (0, 9, 5.78), off the board"},
        {Patched(R"([{"op": "add", "path": "/Areas/1/Levels/0/Obstacles/0/Scale", "value": [1e9, 1e9, 1]}])"),
         "Obstacles[0].Scale: is (1e+09, 1e+09, 1): it makes a Palm larger than the board (at most 27 cells along a side)"},
        {Patched(R"([{"op": "add", "path": "/Areas/0/Levels/0/Obstacles/0/Scale", "value": [1, -28, 1]}])"),
         "Obstacles[0].Scale: is (1, -28, 1): it makes a Tree larger than the board"},
        {Patched(("[{\"op\": \"replace\", \"path\": \"/Areas/0/Levels/3/Obstacles\", \"value\": " +
                  Repeated(R"({"Template": "Tree", "Position": [0.9, 0.9, 5.78]})", 460) + "}]")
                     .c_str()),
         "Village (Areas[0]), VeryHard layout 0 (Levels[3]), Obstacles: has 460 obstacles; the board has room for at most "
         "459"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // No lookup is passed, so "Sphinx" must be refused by the loader's own knowledge of the
        // keys, not because a template could not be found.
        const LevelDataLoadResult loaded = LevelDataLoader::Parse(c.text, "levels.json");
        // These are EXPECTs, not ASSERTs, so that one failing case does not keep the later ones
        // from running.
        EXPECT_FALSE(loaded.data);
        EXPECT_TRUE(AnyContains(loaded.errors, "[LevelData] ")) << Joined(loaded.errors);
        // Further errors beside the expected one are allowed, since one fault may lead to more
        // than one message.
        EXPECT_TRUE(AnyContains(loaded.errors, c.fragment)) << Joined(loaded.errors);
    }
}

TEST(LevelDataLoader, WarnsOfWhatTheBuilderNeverReadsButKeepsTheData) {
    // Adds a misspelt field, a third entry in Areas and a fifth layout for Egypt. The Main entry
    // has no numberOfLevels, which is an error in Village's entry, so the test also shows that a
    // surplus entry is not held to that rule.
    const std::string text = Patched(R"([
        {"op": "add", "path": "/Areas/0/Levels/0/Obstacle", "value": []},
        {"op": "add", "path": "/Areas/-", "value": {"area": "Main"}},
        {"op": "add", "path": "/Areas/1/Levels/-", "value": {"SpawningPoint": [{"Position": [0, 0, 5.78], "Direction": 0}]}}])");
    const LevelDataLoadResult loaded = LevelDataLoader::Parse(text, "levels.json");
    ASSERT_TRUE(loaded.data) << Joined(loaded.errors);
    // The Main entry is left out of the result, not kept as a third area.
    EXPECT_EQ(loaded.data->Areas.size(), 2u);
    EXPECT_TRUE(AnyContains(loaded.warnings, "Village (Areas[0]), Easy layout 0 (Levels[0]): unknown field \"Obstacle\""))
        << Joined(loaded.warnings);
    EXPECT_TRUE(AnyContains(loaded.warnings, "Areas[2]: no playable area has this entry"));
    // Egypt's counts add up to 1 + 1 + 1 + 1 = 4, so Levels[0] to Levels[3] are used and Levels[4]
    // is the first one beyond them.
    EXPECT_TRUE(AnyContains(loaded.warnings, "Egypt (Areas[1]), Levels: layouts from Levels[4] on are beyond numberOfLevels"));
}

TEST(LevelDataLoader, ResolvesTemplatesByKeyAndRefusesAKeyWithoutOne) {
    // The expectations below compare addresses: a loaded obstacle points at the caller's template.
    // The templates therefore have to outlive the data that refers to them.
    engine::Template tree{"Tree", {}};
    engine::Template palm{"Palm", {}};
    // A null result means that there is no template for the key. Parse turns that into an error,
    // as the second half of the test shows.
    const LevelDataLoader::TemplateLookup both = [&](std::string_view key) -> const engine::Template* {
        return key == "Tree" ? &tree : key == "Palm" ? &palm : nullptr;
    };
    const LevelDataLoadResult loaded = LevelDataLoader::Parse(kValid, "levels.json", both);
    ASSERT_TRUE(loaded.data);
    EXPECT_EQ(loaded.data->Areas[0].Levels[3].Obstacles[0].Template, &tree);
    EXPECT_EQ(loaded.data->Areas[1].Levels[0].Obstacles[0].Template, &palm);

    const LevelDataLoader::TemplateLookup treesOnly = [&](std::string_view key) -> const engine::Template* {
        return key == "Tree" ? &tree : nullptr;
    };
    const LevelDataLoadResult refused = LevelDataLoader::Parse(kValid, "levels.json", treesOnly);
    EXPECT_FALSE(refused.data);
    // Egypt has four layouts with one palm each, which makes four errors, while Village's trees
    // still resolve. The count also shows that parsing goes on after the first error.
    EXPECT_EQ(refused.errors.size(), 4u);
    EXPECT_TRUE(AnyContains(refused.errors, "Egypt (Areas[1]), Easy layout 0 (Levels[0]), Obstacles[0].Template: no template "
                                            "is supplied for \"Palm\""));
}

TEST(LevelDataLoader, LoadFileLogsEveryErrorAndTheRefusal) {
    const test_support::ScratchDirectory scratch;
    const std::string dir = scratch.Path().string();
    const std::string missing = dir + "/no-such-levels.json";
    {
        // The capture is scoped to this block, so the messages of this load cannot satisfy the
        // expectations on the next one.
        engine::ScopedLogCapture log;
        // The empty braces pass an empty lookup, so LoadFile is tested here without resolving
        // templates.
        EXPECT_FALSE(LevelDataLoader::LoadFile(missing, {}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LevelData] " + missing + ": cannot be read"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the level data is refused (1 errors)"));
    }

    const std::string broken = dir + "/broken-levels.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile opens it. The patch causes one error, the missing Egypt entry, and one
    // warning, the field "x".
    std::ofstream(broken) << Patched(R"([{"op": "remove", "path": "/Areas/1"}, {"op": "add", "path": "/Areas/0/x", "value": 1}])");
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(LevelDataLoader::LoadFile(broken, {}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, broken + ": Areas: has no entry for Egypt"));
        // Warnings are logged even when errors refuse the data, so a single run shows both.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, broken + ": Village (Areas[0]): unknown field \"x\""));
    }

    const std::string good = dir + "/good-levels.json";
    std::ofstream(good) << kValid;
    engine::ScopedLogCapture log;
    EXPECT_TRUE(LevelDataLoader::LoadFile(good, {}));
    // A load without errors or warnings writes nothing to the log, not even a note of success.
    EXPECT_TRUE(log.Sink().Lines().empty());
}
