/*
 * Checks the store that keeps each player's best score per board in a file: which submissions
 * count, what a reopened store finds, what becomes of a damaged file and how two stores on one
 * directory get along. Saved values are checked through a new store on the same directory, since
 * the one that took the submission could answer from memory.
 */
#include "services/local/LocalLeaderboardStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using test_support::ScratchDirectory;

// A file that cannot be opened reads as an empty text, so a missing copy shows up as a failed
// comparison.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read right after it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(LocalLeaderboards, KeepEachPlayersBestPerBoardAndSurviveARestart) {
    ScratchDirectory dir;
    {
        LocalLeaderboardStore store(dir.Path());
        // Submit answers true only when the score beats the player's own best on that board: 7 is
        // the first, a second 7 and a 5 change nothing, 9 beats 7. Bob's 12 does not compete with
        // Ann's 9.
        EXPECT_TRUE(store.Submit("village-easy", "Ann", 7));
        EXPECT_FALSE(store.Submit("village-easy", "Ann", 7));
        EXPECT_FALSE(store.Submit("village-easy", "Ann", 5));
        EXPECT_TRUE(store.Submit("village-easy", "Ann", 9));
        EXPECT_TRUE(store.Submit("village-easy", "Bob", 12));
        EXPECT_TRUE(store.Submit("egypt-hard", "Ann", 3));
    }
    LocalLeaderboardStore store(dir.Path());
    EXPECT_EQ(store.Best("village-easy", "Ann"), 9);
    EXPECT_EQ(store.Best("egypt-hard", "Ann"), 3);
    EXPECT_EQ(store.Best("egypt-easy", "Ann"), std::nullopt);
    // The highest score comes first, Bob's 12 before Ann's 9, and the second argument is an upper
    // limit, not a required count.
    const auto top = store.Top("village-easy", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, "Bob");
    EXPECT_EQ(top[1].score, 9);
    EXPECT_EQ(store.Top("village-easy", 1).size(), 1u);
}

TEST(LocalLeaderboards, ADamagedFileIsSetAsideWithAClearMessageAndReadableEntriesKept) {
    struct Case {
        const char* text;
        const char* problem;
        // Ann's score on board 'b' after loading: none when the whole file is refused, 4 when the
        // fault lies elsewhere in it. The out-of-range score is one more than the largest 64-bit
        // signed integer.
        std::optional<std::int64_t> kept;
    };
    const Case cases[] = {
        {"{ not json", "not a JSON object", std::nullopt},
        {R"({"version": 7, "boards": {}})", "'version' is not 1", std::nullopt},
        {R"({"version": 1, "boards": {"b": [{"player": "Ann", "score": 4}, {"player": "Bob", "score": "x"}]}})",
         "an entry of board 'b'", 4},
        {R"({"version": 1, "boards": {"b": [{"player": "Ann", "score": 4}, {"player": "Bob", "score": 9223372036854775808}]}})",
         "a score of board 'b' is out of range (9223372036854775808)", 4},
        {R"({"version": 1, "boards": {"c": [{"player": "Ann", "score": 1}]}, "boards": {"b": [{"player": "Ann", "score": 4}]}})",
         "the key \"boards\" appears twice", 4},
    };
    for (const Case& c : cases) {
        ScratchDirectory dir;
        const auto file = dir.Path() / LocalLeaderboardStore::kFileName;
        Write(file, c.text);
        // The store reads its file and reports problems while it is being constructed, so the
        // capture has to start first.
        engine::ScopedLogCapture log;
        LocalLeaderboardStore store(dir.Path());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.string())) << c.text;
        EXPECT_TRUE(log.Contains(c.problem)) << c.text;
        EXPECT_EQ(Read(dir.Path() / "leaderboards.json.damaged-1"), c.text);
        EXPECT_EQ(store.Best("b", "Ann"), c.kept);
        // After the damage the store must still take and save scores; 10 is a new best both over
        // the kept 4 and over nothing.
        EXPECT_TRUE(store.Submit("b", "Ann", 10));
        EXPECT_EQ(LocalLeaderboardStore(dir.Path()).Best("b", "Ann"), 10) << c.text;
    }
}

// Two runs of the game on one data directory each save what they changed
// over what the other saved meanwhile: no board is lost.
TEST(LocalLeaderboards, TwoStoresOnOneDirectoryKeepEachOthersBoards) {
    ScratchDirectory dir;
    LocalLeaderboardStore first(dir.Path());
    LocalLeaderboardStore second(dir.Path());
    const char* boards[] = {"village-easy", "village-hard", "egypt-easy", "egypt-hard"};
    // The submissions alternate, so each store saves after the other has changed the file since it
    // was opened. Different scores, 10 and 20 on the first board, show whose entry was kept.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(first.Submit(boards[i], "Ann", 10 + i));
        EXPECT_TRUE(second.Submit(boards[i], "Bob", 20 + i));
    }
    const LocalLeaderboardStore reopened(dir.Path());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reopened.Best(boards[i], "Ann"), 10 + i) << boards[i];
        EXPECT_EQ(reopened.Best(boards[i], "Bob"), 20 + i) << boards[i];
    }
    EXPECT_FALSE(first.HasUnsavedChanges());
}
