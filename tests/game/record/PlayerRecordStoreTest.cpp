/*
 * Tests how PlayerRecord adds up games and how PlayerRecordStore keeps that record in a file. The
 * store tests reopen the directory with a fresh store to see what reached the disk, and use a log
 * sink to see what the player would be told. They cover two stores sharing a directory, damaged
 * files and a directory that cannot be written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/record/PlayerRecordStore.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Derives the fruit from the length, counting from a snake of three nodes: length 15 means 12
// fruit. An empty daily date marks a game that is not a daily one.
PlayerRecord::Game Game(const std::string& board, std::int64_t score, std::int64_t length, std::string date,
                        std::string daily = "") {
    PlayerRecord::Game game;
    game.board = board;
    game.score = score;
    game.length = length;
    game.fruit = length - 3;
    game.seconds = 30.0;
    game.date = std::move(date);
    game.dailyDate = std::move(daily);
    return game;
}

}  // namespace

TEST(PlayerRecord, AddsUpGamesAndKeepsTheBests) {
    PlayerRecord record;
    record.Add(Game("Village.Easy", 120, 15, "2027-01-05"));
    record.Add(Game("Village.Easy", 80, 11, "2027-01-03", "2027-01-03"));
    record.Add(Game("Egypt.Hard", 200, 23, "2027-01-04", "2027-01-04"));
    EXPECT_EQ(record.gamesPlayed, 3);
    EXPECT_DOUBLE_EQ(record.secondsPlayed, 90.0);
    EXPECT_EQ(record.fruitEaten, 12 + 8 + 20);
    EXPECT_EQ(record.longestSnake, 23);
    // The games are added out of date order, so the first day has to be the earliest date and not
    // that of the first game added.
    EXPECT_EQ(record.firstPlayed, "2027-01-03");
    EXPECT_EQ(record.bestScores.at("Village.Easy"), 120);
    EXPECT_EQ(record.dailyBest.size(), 2u);
}

TEST(PlayerRecord, CountsTheLongestRunOfDaysInARow) {
    // The cases cross a year end, a leap day and gaps; in the third, a run of two comes before the
    // longer run of three.
    const struct {
        std::vector<std::string> days;
        int run;
    } cases[] = {{{}, 0},
                 {{"2027-01-04"}, 1},
                 {{"2027-01-01", "2027-01-02", "2027-01-04", "2027-01-05", "2027-01-06"}, 3},
                 {{"2026-12-30", "2026-12-31", "2027-01-01", "2027-03-01"}, 3},
                 {{"2024-02-28", "2024-02-29", "2024-03-01"}, 3}};
    for (const auto& c : cases) {
        PlayerRecord record;
        for (const std::string& day : c.days) record.dailyBest[day] = 5;
        EXPECT_EQ(record.LongestDailyRun(), c.run) << c.days.size();
    }
}

TEST(PlayerRecordStore, KeepsTheGamesOfTwoProcessesSharingTheDirectory) {
    test_support::ScratchDirectory dir;
    // Both stores are opened before any game is added, so each must take in what the other has
    // saved since, or its own save would drop those games.
    PlayerRecordStore first(dir.Path());
    PlayerRecordStore second(dir.Path());
    first.Add(Game("Village.Easy", 120, 15, "2027-01-04", "2027-01-04"));
    second.Add(Game("Egypt.Hard", 90, 12, "2027-01-05", "2027-01-05"));
    first.Add(Game("Village.Easy", 60, 9, "2027-01-05"));
    const PlayerRecord record = PlayerRecordStore(dir.Path()).Record();
    EXPECT_EQ(record.gamesPlayed, 3);
    EXPECT_EQ(record.bestScores.at("Village.Easy"), 120);
    EXPECT_EQ(record.bestScores.at("Egypt.Hard"), 90);
    EXPECT_EQ(record.LongestDailyRun(), 2);
    EXPECT_EQ(first.Record().gamesPlayed, 3);
}

TEST(PlayerRecordStore, SetsADamagedFileAsideAndKeepsWhatItCouldRead) {
    engine::CapturingLogSink log;
    // The sink is a local object, so the previous one has to be put back before the test returns.
    engine::LogSink* previous = engine::Log::SetSink(&log);
    // One bad field costs only that field, and the 4 games are kept, while broken JSON or another
    // version gives an empty record.
    const struct {
        const char* what;
        const char* text;
        std::int64_t games;
        const char* says;
    } cases[] = {{"not JSON", "{\"version\": 1, \"gamesPl", 0, "it is not JSON"},
                 {"a bad field", R"({"version": 1, "gamesPlayed": 4, "fruitEaten": "many"})", 4, "'fruitEaten'"},
                 {"another version", R"({"version": 9, "gamesPlayed": 4})", 0, "'version'"}};
    for (const auto& c : cases) {
        test_support::ScratchDirectory dir;
        std::ofstream(dir.Path() / PlayerRecordStore::kFileName) << c.text;
        PlayerRecordStore store(dir.Path());
        EXPECT_EQ(store.Record().gamesPlayed, c.games) << c.what;
        bool told = false;
        for (const auto& line : log.Lines()) told = told || line.text.find(c.says) != std::string::npos;
        EXPECT_TRUE(told) << c.what;
        store.Add(Game("Village.Easy", 10, 4, "2027-01-04"));
        // Reads from disk again: the new game is added to what could be rescued.
        EXPECT_EQ(PlayerRecordStore(dir.Path()).Record().gamesPlayed, c.games + 1) << c.what;
        bool aside = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            aside = aside || entry.path().filename().string().rfind("record.json.damaged", 0) == 0;
        EXPECT_TRUE(aside) << c.what;
    }
    engine::Log::SetSink(previous);
}

TEST(PlayerRecordStore, AnUnwritableDirectoryKeepsTheGamesInMemoryAndSaysSo) {
    engine::CapturingLogSink log;
    engine::LogSink* previous = engine::Log::SetSink(&log);
    test_support::ScratchDirectory dir;
    // The subdirectory does not exist, so saving fails while the game stays in memory.
    PlayerRecordStore store(dir.Path() / "missing");
    store.Add(Game("Village.Easy", 10, 4, "2027-01-04"));
    EXPECT_EQ(store.Record().gamesPlayed, 1);
    EXPECT_TRUE(store.HasUnsavedGames());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("Cannot save the player's record"), std::string::npos);
    engine::Log::SetSink(previous);
}
