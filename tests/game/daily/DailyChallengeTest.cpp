/*
 * Checks the daily challenge from three sides: reading and writing dates, deriving a day's board,
 * layout, start point and seed from its day number, and comparing a replay with the day's game.
 * The tests build small level data with known counts, so the range of each drawn index is known.
 * Results are compared with fixed values or with those of other days. Day numbers count from
 * 1970-01-01, which is day 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/daily/DailyChallenge.h"
#include "game/levels/LevelBuilderData.h"
#include "game/replay/Replay.h"

namespace {

// Every board with `layouts` layouts, each with `starts` start points along X.
LevelBuilderNS::LevelBuilderData Data(int layouts, int starts) {
    LevelBuilderNS::LevelBuilderData data;
    for (Levels area : {Levels::Village, Levels::Egypt}) {
        LevelBuilderNS::Area entry;
        entry.area = area;
        for (int d = 0; d < 4; ++d) {
            // Levels is one flat list for the whole area, and these counts divide it by
            // difficulty, so both must be filled in the same order of difficulty.
            entry.numberOfLevels.push_back(layouts);
            for (int l = 0; l < layouts; ++l) {
                LevelBuilderNS::Level level;
                level.LevelDifficulty = static_cast<LevelDifficulty>(d);
                // Start point s lies at x = 0.3 * s, so a drawn index can be checked against its
                // position: index 1 gives 0.3.
                for (int s = 0; s < starts; ++s)
                    level.SpawningPoint.push_back({glm::vec3(0.3f * static_cast<float>(s), 0.0f, 0.0f), PlayerDirection::Left});
                entry.Levels.push_back(level);
            }
        }
        data.Areas.push_back(entry);
    }
    return data;
}

}  // namespace

TEST(DailyChallenge, ReadsOnlyRealDatesWrittenInFull) {
    const struct {
        const char* text;
        std::optional<std::int64_t> day;
    } cases[] = {{"1970-01-01", 0},          {"2027-01-04", 20822},      {"2024-02-29", 19782},
                 {"2027-02-29", std::nullopt}, {"2027-13-01", std::nullopt}, {"2027-1-04", std::nullopt},
                 {"1969-12-31", std::nullopt}, {"2027-01-04 ", std::nullopt}, {"20x7-01-04", std::nullopt},
                 {"", std::nullopt}};
    // Accepted dates must also come back unchanged from DateOf, so the two conversions are checked
    // against each other. Rejected texts give no day to convert.
    for (const auto& c : cases) {
        EXPECT_EQ(DailyChallenge::ParseDate(c.text), c.day) << c.text;
        if (c.day) {
            EXPECT_EQ(DailyChallenge::DateOf(*c.day), c.text);
        }
    }
    // 86399 is the last second of day 20822; one second later, day 20823 begins.
    EXPECT_EQ(DailyChallenge::DayAt(20822LL * 86400 + 86399), 20822);
    EXPECT_EQ(DailyChallenge::DayAt(20823LL * 86400), 20823);
}

// The day's game is a contract between every build, the web build and the
// server: these values are pinned, so a change of the function shows here.
TEST(DailyChallenge, TheSameDayGivesTheSameGameEverywhere) {
    const LevelBuilderNS::LevelBuilderData data = Data(5, 3);
    const DailyChallenge game = DailyChallenge::ForDay(20822, &data);
    EXPECT_EQ(game.date, "2027-01-04");
    EXPECT_EQ(game.Board(), "Egypt.Hard");
    // This follows the derivation: three chained calls of Mix, of which the upper 32 bits are
    // kept. It uses the class's own salt and function, so a change in either moves both sides; the
    // literal values below catch that.
    EXPECT_EQ(game.seed, static_cast<std::uint32_t>(DailyChallenge::Mix(DailyChallenge::Mix(DailyChallenge::Mix(
                             20822 + DailyChallenge::kSalt))) >> 32));
    EXPECT_EQ(DailyChallenge::Mix(0), 0xe220a8397b1dcdafull);
    EXPECT_EQ(game.seed, 3312079107u);
    EXPECT_EQ(game.layoutIndex, 4);
    EXPECT_EQ(game.startIndex, 1);
    EXPECT_FLOAT_EQ(game.start.x, 0.3f);
    EXPECT_EQ(game.startDirection, PlayerDirection::Left);
}

TEST(DailyChallenge, EveryBoardComesRoundInEightDaysAndDrawsStayWithinTheData) {
    const LevelBuilderNS::LevelBuilderData data = Data(3, 2);
    std::set<std::string> boards;
    std::set<std::uint32_t> seeds;
    for (std::int64_t day = 20820; day < 20828; ++day) {
        const DailyChallenge game = DailyChallenge::ForDay(day, &data);
        boards.insert(game.Board());
        seeds.insert(game.seed);
        EXPECT_GE(game.layoutIndex, 0);
        EXPECT_LT(game.layoutIndex, 3);
        EXPECT_GE(game.startIndex, 0);
        EXPECT_LT(game.startIndex, 2);
    }
    // Two areas with four difficulties make eight boards, so eight different ones in eight days
    // means that none repeats.
    EXPECT_EQ(boards.size(), 8u);
    EXPECT_EQ(seeds.size(), 8u);
    EXPECT_EQ(DailyChallenge::ForDay(20822, &data).Board(), DailyChallenge::ForDay(20830, &data).Board());
    // Without level data the board is the one built without it.
    EXPECT_EQ(DailyChallenge::ForDay(20822, nullptr).layoutIndex, -1);
}

TEST(DailyChallenge, TellsAReplayOfAnotherGameFromTheDaysOwn) {
    const LevelBuilderNS::LevelBuilderData data = Data(5, 3);
    const DailyChallenge game = DailyChallenge::ForDay(20822, &data);
    // Starts as an exact match, for which Mismatch gives an empty text. Each case below then
    // spoils one value.
    Replay own;
    own.area = own.layoutArea = game.area;
    own.difficulty = own.layoutDifficulty = game.difficulty;
    own.layoutIndex = game.layoutIndex;
    own.start = game.start;
    own.startDirection = game.startDirection;
    own.gameSeed = game.seed;
    EXPECT_EQ(game.Mismatch(own), "");
    const struct {
        const char* what;
        void (*edit)(Replay&);
        const char* says;
    } cases[] = {
        {"board", [](Replay& r) { r.difficulty = LevelDifficulty::Easy; }, "not 2027-01-04's Egypt.Hard"},
        {"layout", [](Replay& r) { r.layoutIndex += 1; }, "layout"},
        {"start", [](Replay& r) { r.start.y += 0.3f; }, "start"},
        {"seed", [](Replay& r) { r.gameSeed += 1; }, "draws"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that an earlier edit cannot be the one reported.
        Replay other = own;
        c.edit(other);
        EXPECT_NE(game.Mismatch(other).find(c.says), std::string::npos) << c.what << ": " << game.Mismatch(other);
    }
}
