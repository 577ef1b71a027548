/*
 * Tests ScoreOutbox, which keeps each waiting post as a numbered file in a directory. Posts go in
 * with Add and come out through Oldest followed by Remove, and the tests plant foreign entries,
 * high numbers and leftover temporary files between these steps. What cannot be sent is reported
 * in two places: in the log, or in the list of problems passed to Oldest.
 */
#include "services/online/ScoreOutbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using test_support::ScratchDirectory;
using test_support::WriteFile;

// Empties the outbox and returns the boards in sending order. Oldest does not take a post out, so
// Remove is what lets the loop move on and end. Problems met on the way are appended to the
// caller's list.
std::vector<std::string> Boards(ScoreOutbox& outbox, std::vector<std::string>& problems) {
    std::vector<std::string> boards;
    while (const auto post = outbox.Oldest(problems)) {
        boards.push_back(post->board);
        outbox.Remove(*post);
    }
    return boards;
}

}  // namespace

// Whatever else stands in the outbox (a name that is not a number, a
// directory or a FIFO with a post's name) is left alone and reported once;
// the posts around it go out in order.
TEST(ScoreOutbox, WhatIsNotOneOfItsPostsIsLeftAloneAndReportedOnce) {
    ScratchDirectory dir;
    const auto outbox = dir.Path() / "outbox";
    ScoreOutbox posts(outbox);
    std::string file;
    ASSERT_EQ(posts.Add("Village.Easy", 3, "a", file), "");
    WriteFile(outbox / "abcdefghij.post", "planted");
    std::filesystem::create_directory(outbox / "0000000002.post");
    // Opening a FIFO for reading can block until a writer appears, so the outbox has to recognise
    // it by its type.
    ASSERT_EQ(::mkfifo((outbox / "0000000003.post").c_str(), 0600), 0);
    engine::ScopedLogCapture log;
    ASSERT_EQ(posts.Add("Egypt.Hard", 4, "b", file), "") << "a name that is not a number never breaks the count";
    // The directory and the FIFO hold the numbers 2 and 3, so the new post takes 4 although only
    // one real post is waiting.
    EXPECT_EQ(file, "0000000004.post");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "abcdefghij.post, which is not one of its posts"));

    std::vector<std::string> problems;
    EXPECT_EQ(Boards(posts, problems), (std::vector<std::string>{"Village.Easy", "Egypt.Hard"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("0000000002.post: it is a directory"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("0000000003.post: it is a FIFO"), std::string::npos) << problems[1];
    (void)posts.Oldest(problems);
    // Another look and another post go over the same foreign entries again; neither list of
    // reports may grow.
    ASSERT_EQ(posts.Add("Egypt.Hard", 5, "c", file), "");
    EXPECT_EQ(problems.size(), 2u) << "each is reported once";
    // The single log line is the one for abcdefghij.post. The directory and the FIFO went to the
    // problems list.
    EXPECT_EQ(log.Sink().Lines().size(), 1u) << "each is reported once";
    EXPECT_EQ(test_support::ReadFile(outbox / "abcdefghij.post"), "planted");
}

// When the ten digits run out, the waiting posts are numbered from 1 again
// in their order, so every post keeps a name the outbox lists.
TEST(ScoreOutbox, NumbersNeverOutgrowTheNamesItLists) {
    ScratchDirectory dir;
    const auto outbox = dir.Path() / "outbox";
    ScoreOutbox posts(outbox);
    std::string file;
    ASSERT_EQ(posts.Add("Village.Easy", 1, "first", file), "");
    // Moves the first post to the last number but one, so that the next Add uses up the ten digits
    // and the one after it has to renumber.
    std::filesystem::rename(outbox / file, outbox / "9999999998.post");
    ASSERT_EQ(posts.Add("Village.Easy", 2, "second", file), "");
    EXPECT_EQ(file, "9999999999.post");
    ASSERT_EQ(posts.Add("Village.Easy", 3, "third", file), "");
    // The two waiting posts became 1 and 2, which leaves 3 for this one.
    EXPECT_EQ(file, "0000000003.post");
    ASSERT_EQ(posts.Add("Village.Easy", 4, "fourth", file), "");
    EXPECT_EQ(posts.Count(), 4u);
    std::vector<std::string> problems;
    std::vector<std::int64_t> lengths;
    while (const auto post = posts.Oldest(problems)) {
        lengths.push_back(post->length);
        posts.Remove(*post);
    }
    EXPECT_EQ(lengths, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(problems.empty());
}

TEST(ScoreOutbox, StaleTemporaryFilesOfAKilledWriteAreRemovedWhenItOpens) {
    ScratchDirectory dir;
    const auto outbox = dir.Path() / "outbox";
    std::filesystem::create_directory(outbox);
    WriteFile(outbox / "0000000001.post.tmp-a1b2c3", "torn");
    // Dated back an hour, so that the file counts as a leftover when the outbox is constructed
    // below.
    std::filesystem::last_write_time(outbox / "0000000001.post.tmp-a1b2c3",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    engine::ScopedLogCapture log;
    ScoreOutbox posts(outbox);
    EXPECT_TRUE(std::filesystem::is_empty(outbox));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "0000000001.post.tmp-a1b2c3"));
    EXPECT_EQ(posts.Count(), 0u);
}
