/*
 * Checks LevelDataValidator at three levels: CheckLayout on layouts built in memory, Check on a
 * whole data set, and CheckFile on altered copies of the shipped level file. The in-memory layouts
 * are described in grid cells, which small helpers turn into the board positions that the data
 * holds, while expected messages give board coordinates again. Building layouts directly bypasses
 * the loader, so values that it would refuse can be tested too. The file tests look at the exit
 * code, the problem lines and the closing count, so they also notice when one fault sets off
 * further reports.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTestData.h"
#include "game/levels/LevelDataValidator.h"
#include "game/levels/ObstacleFootprints.h"
#include "tests/support/ScratchDirectory.h"

using nlohmann::json;

namespace {

// Builds an obstacle from the cell of its lower-left corner. A quarter turn swaps the columns and
// rows of the footprint, so a fence three cells wide becomes three cells high at 90 degrees and
// keeps the same lower-left cell. The result of Find is dereferenced at once, so the key must be a
// known one; the "Sphinx" case below writes its obstacle out by hand for that reason.
LevelBuilderNS::Obstacle At(const char* key, LevelCell lowerLeft, glm::vec3 rotation = glm::vec3(0.0f)) {
    const ObstacleFootprint& footprint = *ObstacleFootprints::Find(key);
    const bool turned = static_cast<int>(rotation.z) % 180 != 0;
    const glm::vec2 p = ObstacleFootprints::PositionFor(lowerLeft, turned ? footprint.rows : footprint.columns,
                                                        turned ? footprint.columns : footprint.rows);
    // The template stays null and the scale zero, the same values the loader gives when no lookup
    // or scale is supplied.
    return {key, nullptr, glm::vec3(p, 5.78f), rotation, glm::vec3(0.0f)};
}

// Places the head on the centre of a cell. Cell {8, 5} is at (-2.4 + 8 * 0.3, -3 + 5 * 0.3) = (0,
// -1.5).
LevelBuilderNS::SpawningPoint Start(LevelCell head, PlayerDirection direction) {
    return {glm::vec3(LevelGrid::CellCentre(head), 5.78f), direction};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Collects what CheckLayout reports for a single layout. The word "layout" passed here is the
// prefix of the messages, which is why the expected texts begin with it.
std::vector<std::string> Problems(const LevelBuilderNS::Level& level, Levels area = Levels::Village) {
    std::vector<std::string> problems;
    LevelDataValidator::CheckLayout(level, area, "layout", problems);
    return problems;
}

// Writes a changed copy of the shipped data and runs the checker on it.
struct BrokenCopy {
    std::string output;
    int code = 0;
    explicit BrokenCopy(const json& patch, const std::string& name) {
        // The patch throws when a path to replace or remove does not exist, so a change to the
        // shipped data that breaks a test's assumptions shows up as an exception.
        const json data = json::parse(ReadWholeFile(ShippedLevelDataPath())).patch(patch);
        const test_support::ScratchDirectory scratch;
        const std::string path = (scratch.Path() / (name + ".json")).string();
        // The file is written and closed within this statement, before CheckFile reads it.
        std::ofstream(path) << data.dump(2);
        std::ostringstream out;
        code = LevelDataValidator::CheckFile(path, out);
        output = out.str();
    }
    // Returns the last line without its newline; the output must end in one. For "a\nb\n" end is 3
    // and begin is 1, so the result is the 1 character from index 2, "b". With a single line there
    // is no earlier newline, and the text from index 0 is taken.
    std::string LastLine() const {
        const std::size_t end = output.find_last_of('\n');
        const std::size_t begin = output.find_last_of('\n', end - 1);
        return output.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
    }
};

}  // namespace

TEST(LevelDataValidator, ACleanLayoutHasNoProblems) {
    LevelBuilderNS::Level level;
    level.Obstacles = {At("House", {7, 14}), At("Fence", {2, 5}), At("Fence", {14, 18}, {0.0f, 0.0f, 90.0f})};
    // The second start uses the edge of the board: heading Right from column 2, its body lies on
    // columns 1 and 0, the last ones before the wall.
    level.SpawningPoint = {Start({8, 5}, PlayerDirection::Up), Start({2, 20}, PlayerDirection::Right)};
    EXPECT_EQ(Joined(Problems(level)), "");
}

// The head stands on the start point and the two nodes behind it, opposite
// to the start direction; all three and three steps ahead must be free.
TEST(LevelDataValidator, StartPointsNeedTheirBodyAndThreeStepsAheadFree) {
    struct Case {
        std::vector<LevelBuilderNS::Obstacle> obstacles;
        LevelBuilderNS::SpawningPoint start;
        std::string problem;
    };
    // In the first case the head is on row 5, so rows 6 and 7 are free and the tree stands on row
    // 8, at y = -3 + 8 * 0.3 = -0.6: two steps instead of three. In the third the snake heads Left
    // from column 8, so its body lies on columns 9 and 10, and node 2 meets the tree at x = 0.6.
    const std::vector<Case> cases{
        {{At("Tree", {8, 8})}, Start({8, 5}, PlayerDirection::Up),
         "layout: start 0: only 2 free steps ahead heading Up (at least 3 are needed); (0, -0.6) is on obstacle 0 (Tree)"},
        {{}, Start({3, 25}, PlayerDirection::Up),
         "start 0: only 1 free steps ahead heading Up (at least 3 are needed); (-1.5, 5.1) is outside the board"},
        {{At("Tree", {10, 12})}, Start({8, 12}, PlayerDirection::Left),
         "layout: start 0: node 2 at (0.6, 0.6) is on obstacle 0 (Tree)"},
        {{At("House", {7, 11})}, Start({8, 12}, PlayerDirection::Down), "start 0: head at (0, 0.6) is on obstacle 0 (House)"},
        {{}, Start({0, 12}, PlayerDirection::Right), "start 0: node 1 at (-2.7, 0.6) is outside the board"},
        {{}, {{0.1f, 0.0f, 5.78f}, PlayerDirection::Up}, "start 0: position (0.1, 0) is not on a cell of the grid"},
        {{}, {{0.0f, 0.0f, 5.78f}, PlayerDirection::Count}, "start 0: direction 4 is not a direction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        LevelBuilderNS::Level level;
        level.Obstacles = c.obstacles;
        level.SpawningPoint = {c.start};
        const std::vector<std::string> problems = Problems(level);
        // Looks for the expected text among the problems, since one bad start may cause several.
        EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << Joined(problems);
    }
}

TEST(LevelDataValidator, FindsObstaclesThatDoNotFitTheBoard) {
    struct Case {
        LevelBuilderNS::Obstacle obstacle;
        Levels area;
        std::string problem;
    };
    // The obstacle under test is number 1, behind the one placed first. A fence from column 15
    // covers columns 15 to 17, and column 17 would lie at x = -2.4 + 17 * 0.3 = 2.7, past the edge
    // at 2.4.
    const std::vector<Case> cases{
        {At("Fence", {15, 3}), Levels::Village, "layout: obstacle 1 (Fence): cell (2.7, -2.1) is outside the board"},
        {At("House", {8, 26}), Levels::Village, "layout: obstacle 1 (House): cell (0, 5.1) is outside the board"},
        {At("Tree", {4, 4}), Levels::Village, "layout: obstacle 1 (Tree): overlaps obstacle 0 (Well) at (-1.2, -1.8)"},
        {At("Pyramid", {10, 4}), Levels::Village, "layout: obstacle 1 (Pyramid): is scenery of Egypt, not of Village"},
        {At("Well", {10, 4}), Levels::Egypt, "layout: obstacle 1 (Well): is scenery of Village, not of Egypt"},
        {At("Fence", {10, 4}, {0.0f, 0.0f, 30.0f}), Levels::Village, "obstacle 1 (Fence): rotation (0, 0, 30) is not a quarter"},
        {{"Sphinx", nullptr, {0.0f, 0.0f, 5.78f}, {}, {}}, Levels::Egypt, "obstacle 1 (Sphinx): unknown template key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        LevelBuilderNS::Level level;
        // Obstacle 0 is chosen to belong to the area, so that it adds no scenery problem of its
        // own.
        level.Obstacles = {At(c.area == Levels::Village ? "Well" : "Obelisk", {4, 4}), c.obstacle};
        level.SpawningPoint = {Start({8, 13}, PlayerDirection::Up)};
        const std::vector<std::string> problems = Problems(level, c.area);
        EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << Joined(problems);
    }
}

TEST(LevelDataValidator, FindsPocketsAndDeadEnds) {
    LevelBuilderNS::Level pocket;
    // A fence across the lower-left corner and one up from it close off six cells.
    pocket.Obstacles = {At("Fence", {0, 3}), At("Fence", {2, 0}, {0.0f, 0.0f, 90.0f})};
    pocket.SpawningPoint = {Start({8, 13}, PlayerDirection::Up)};
    // The level fence covers columns 0 to 2 of row 3 and the turned one rows 0 to 2 of column 2.
    // That shuts in columns 0 and 1 of rows 0 to 2, 2 * 3 = 6 cells. Comparing the whole text also
    // shows that nothing else is reported.
    EXPECT_EQ(Joined(Problems(pocket)), "layout: 6 free cells cannot be reached from start 0, among them (-2.4, -3)\n");

    LevelBuilderNS::Level deadEnd;
    // A lane one cell wide between the top wall and a fence, closed by the side wall.
    deadEnd.Obstacles = {At("Fence", {0, 25})};
    deadEnd.SpawningPoint = {Start({8, 13}, PlayerDirection::Up)};
    // The fence covers columns 0 to 2 of row 25, so the lane is row 26 above it and its closed end
    // is cell {0, 26}, at (-2.4, 4.8).
    EXPECT_EQ(Joined(Problems(deadEnd)),
              "layout: (-2.4, 4.8) is a dead end: a snake that goes in cannot come out\n");
}

TEST(LevelDataValidator, CountsTheCellsLeftForFruit) {
    LevelGrid empty;
    // The walls' inner faces are 0.5 from the outer cells of the item grid.
    EXPECT_EQ(LevelDataValidator::FruitCells(empty), 13 * 23);
    LevelGrid one;
    one.Cover({8, 13}, 0);
    // A cell keeps the 5x5 square around it clear, less its corners.
    EXPECT_EQ(LevelDataValidator::FruitCells(one), 13 * 23 - 21);

    LevelBuilderNS::Level crowded;
    // Trees on every fourth column and row leave the board passable, but the space kept clear
    // around them uses up most of the room for fruit.
    for (int column = 1; column < LevelGrid::COLUMNS; column += 4)
        for (int row = 2; row < LevelGrid::ROWS; row += 4) crowded.Obstacles.push_back(At("Tree", {column, row}));
    crowded.SpawningPoint = {Start({8, 13}, PlayerDirection::Up)};
    const std::string problems = Joined(Problems(crowded));
    EXPECT_NE(problems.find("cells are left for fruit (at least 60 are needed)"), std::string::npos) << problems;
}

TEST(LevelDataValidator, LabelsMustAgreeWithWhereEntriesStand) {
    LevelBuilderNS::LevelBuilderData data;
    // Both entries are labelled Egypt on purpose. An entry's place decides its area, so the first
    // is reported as Village with a wrong label and the second agrees.
    for (Levels area : {Levels::Egypt, Levels::Egypt}) {
        LevelBuilderNS::Area entry;
        entry.area = area;
        entry.numberOfLevels = {1, 1, 1, 1};
        for (int d = 0; d < 4; ++d) {
            LevelBuilderNS::Level level;
            // The third layout is labelled Easy although its place makes it Hard, which gives one
            // problem in each area. With the area label that makes the three lines expected below.
            level.LevelDifficulty = d == 2 ? LevelDifficulty::Easy : static_cast<LevelDifficulty>(d);
            level.SpawningPoint = {Start({8, 13}, PlayerDirection::Up)};
            entry.Levels.push_back(level);
        }
        data.Areas.push_back(entry);
    }
    const LevelCheckReport report = LevelDataValidator::Check(data);
    EXPECT_EQ(report.layoutsChecked, 8);
    EXPECT_EQ(Joined(report.problems),
              "Village (Areas[0]): the label says Egypt, but the entry is read for Village\n"
              "Village (Areas[0]), Hard layout 0 (Levels[2]): the label says Easy, but the layout stands among the Hard ones\n"
              "Egypt (Areas[1]), Hard layout 0 (Levels[2]): the label says Easy, but the layout stands among the Hard ones\n");
}

// Broken copies of the shipped data fail with one clear line each.
TEST(LevelDataValidator, BrokenCopiesOfTheShippedDataFail) {
    struct Case {
        const char* name;
        const char* patch;
        std::string line;
    };
    // The four columns stand on cells {2, 0}, {2, 1}, {1, 2} and {0, 2} and shut in the 2 by 2
    // corner. Cell {2, 2} stays open, but it touches the corner only diagonally, and a snake
    // cannot move that way.
    const std::vector<Case> cases{
        {"obstacle-on-start",
         R"([{"op": "add", "path": "/Areas/0/Levels/0/Obstacles/-", "value": {"Template": "Tree", "Position": [0, -0.9, 5.78]}}])",
         "Village (Areas[0]), Easy layout 0 (Levels[0]) \"Four trees\": start 0: head at (0, -0.9) is on obstacle 5 (Tree)\n"},
        {"unreachable-pocket",
         R"([{"op": "add", "path": "/Areas/1/Levels/0/Obstacles/-", "value": {"Template": "Column", "Position": [-1.8, -3.0, 5.78]}},
             {"op": "add", "path": "/Areas/1/Levels/0/Obstacles/-", "value": {"Template": "Column", "Position": [-1.8, -2.7, 5.78]}},
             {"op": "add", "path": "/Areas/1/Levels/0/Obstacles/-", "value": {"Template": "Column", "Position": [-2.1, -2.4, 5.78]}},
             {"op": "add", "path": "/Areas/1/Levels/0/Obstacles/-", "value": {"Template": "Column", "Position": [-2.4, -2.4, 5.78]}}])",
         "Egypt (Areas[1]), Easy layout 0 (Levels[0]) \"Oasis\": 4 free cells cannot be reached from start 0, among them "
         "(-2.4, -3)\n"},
        {"obstacle-outside",
         R"([{"op": "add", "path": "/Areas/0/Levels/11/Obstacles/-", "value": {"Template": "Well", "Position": [2.7, 0.9, 5.78]}}])",
         "Village (Areas[0]), VeryHard layout 2 (Levels[11]) \"Ring\": obstacle 13 (Well): cell (2.7, 0.9) is outside the "
         "board\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrokenCopy copy(json::parse(c.patch), c.name);
        EXPECT_EQ(copy.code, 1);
        EXPECT_NE(copy.output.find(c.line), std::string::npos) << copy.output;
        // One problem in total shows that each fault is reported once and that the rest of the
        // shipped data passes.
        EXPECT_EQ(copy.LastLine(), "24 layouts checked, 1 problems") << copy.output;
    }
}

// The loader's errors refuse the data, but the checker still checks all of
// it that could be read, leaving out only the entries in error.
TEST(LevelDataValidator, LoadErrorsDoNotHideTheOtherProblems) {
    const BrokenCopy copy(json::parse(R"([
        {"op": "replace", "path": "/Areas/1/Levels/2/Obstacles/0/Template", "value": "Sphinx"},
        {"op": "replace", "path": "/Areas/0/Levels/0/SpawningPoint/0/Direction", "value": "Sideways"},
        {"op": "add", "path": "/Areas/0/Levels/11/Obstacles/-", "value": {"Template": "Well", "Position": [2.7, 0.9, 5.78]}}])"),
                          "errors-and-problems");
    EXPECT_EQ(copy.code, 1);
    for (const char* line :
         {"Egypt (Areas[1]), Easy layout 2 (Levels[2]), Obstacles[0].Template: unknown template key \"Sphinx\"\n",
          "Village (Areas[0]), Easy layout 0 (Levels[0]), SpawningPoint[0].Direction: is \"Sideways\"",
          "Village (Areas[0]), VeryHard layout 2 (Levels[11]) \"Ring\": obstacle 13 (Well): cell (2.7, 0.9) is outside "
          "the board\n"})
        EXPECT_NE(copy.output.find(line), std::string::npos) << line << "\n" << copy.output;
    // The two load errors and the one layout problem make 3. Leaving out the entries in error
    // causes no follow-up problems, and their layouts still count among the 24.
    EXPECT_EQ(copy.LastLine(), "24 layouts checked, 3 problems") << copy.output;
}

TEST(LevelDataValidator, UnreadableDataIsReportedAsItsLoadErrors) {
    const test_support::ScratchDirectory scratch;
    const std::string path = (scratch.Path() / "malformed-levels.json").string();
    // The list and the outer object are not closed, so parsing fails and no layout can be checked.
    std::ofstream(path) << R"({"Areas": [{"numberOfLevels": [1, 1, 1, 1], "Levels": []})";
    std::ostringstream out;
    EXPECT_EQ(LevelDataValidator::CheckFile(path, out), 1);
    // Searching backwards from position 0 can match only at the very start, so the load error has
    // to come first in the output.
    EXPECT_EQ(out.str().rfind("[LevelData] " + path + ": malformed JSON: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\n0 layouts checked, 1 problems\n"), std::string::npos) << out.str();
}
