/*
 * Checks AtomicFile's three operations on files planted in a scratch directory. Read must refuse
 * odd or oversized files, Write must replace its target without touching a planted link, and
 * RemoveStaleTemporaries must pick its own old leftovers out of similar names. Listing the
 * directory afterwards shows both what was removed and what was left alone.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "tests/support/ScratchDirectory.h"

namespace engine {
namespace {

using test_support::ReadFile;
using test_support::ScratchDirectory;
using test_support::WriteFile;

// Whatever stands where a file is read, the read ends at once: a FIFO with
// no writer, a directory and a file above the cap are refused, by name of
// what they are, and left as they were.
TEST(AtomicFileRead, RefusesWhatIsNotASmallRegularFileWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "it is a FIFO"},
        {"directory", [](const auto& path) { std::filesystem::create_directory(path); }, "it is a directory"},
        {"too large", [](const auto& path) { WriteFile(path, std::string(2048, 'x')); }, "larger than the 1024 bytes"},
    };
    // A new directory for each case, since all of them plant something at the same path.
    for (const Case& c : cases) {
        ScratchDirectory dir;
        const auto path = dir.Path() / "prefs.json";
        c.plant(path);
        std::string bytes, failure;
        // Opening a FIFO for reading normally waits for a writer, so a blocking open would hang
        // the test here instead of failing it.
        EXPECT_EQ(AtomicFile::Read(path, bytes, failure, 1024), AtomicFile::ReadStatus::Failed) << c.name;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.name << ": " << failure;
        EXPECT_TRUE(bytes.empty()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << c.name;
    }
}

TEST(AtomicFileWrite, ALinkAtTheOldTemporaryNameIsNeverFollowed) {
    ScratchDirectory dir;
    const auto path = dir.Path() / "settings.conf";
    WriteFile(dir.Path() / "victim", "keep me");
    // A writer using this fixed name would write through the link into victim.
    std::filesystem::create_symlink(dir.Path() / "victim", dir.Path() / "settings.conf.tmp");
    std::string failure;
    ASSERT_TRUE(AtomicFile::Write(path, "new text", failure)) << failure;
    EXPECT_EQ(ReadFile(path), "new text");
    EXPECT_EQ(ReadFile(dir.Path() / "victim"), "keep me");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"settings.conf", "settings.conf.tmp", "victim"}));
}

// Only this writer's own temporary files are removed, and only once they are
// too old to belong to a write still under way.
TEST(AtomicFileTemporaries, OnlyStaleOnesOfOurOwnAreRemoved) {
    ScratchDirectory dir;
    // One minute past the limit, so the planted files are clearly stale whatever the clock's
    // resolution.
    const auto old = std::filesystem::file_time_type::clock::now() - AtomicFile::kStaleAge - std::chrono::minutes(1);
    const auto plant = [&](const std::string& name, bool stale) {
        WriteFile(dir.Path() / name, "x");
        // The time is set after the content is written, because writing would make it new again.
        if (stale) std::filesystem::last_write_time(dir.Path() / name, old);
    };
    // Only the first two go. The third is too fresh, "ab" is shorter than the six-character
    // endings, "a.b-cd" has six characters but not only letters and digits, and the last has no
    // temporary ending at all.
    plant("2027-01-04_18-20-00.zrp.tmp-a1B2c3", true);
    plant("leaderboards.json.tmp-Zz9Yy8", true);
    plant("2027-01-04_18-21-00.png.tmp-q1w2e3", false);
    plant("notes.tmp-ab", true);
    plant("notes.tmp-a.b-cd", true);
    plant("2027-01-04_18-20-00.zrp", true);
    // A directory stays even when both its name and its age match.
    std::filesystem::create_directory(dir.Path() / "folder.tmp-abcdef");
    std::filesystem::last_write_time(dir.Path() / "folder.tmp-abcdef", old);

    std::vector<std::string> failures;
    const auto removed = AtomicFile::RemoveStaleTemporaries(dir.Path(), failures);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"2027-01-04_18-21-00.png.tmp-q1w2e3", "notes.tmp-ab",
                                                    "notes.tmp-a.b-cd", "2027-01-04_18-20-00.zrp",
                                                    "folder.tmp-abcdef"}));
}

}  // namespace
}  // namespace engine
