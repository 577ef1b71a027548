/*
 * Checks PreferenceStore, which keeps named 32-bit integers in prefs.json and answers from memory.
 * Tests write through one store and look at the result through a second store, the raw JSON, the
 * directory's entries and the captured log. The cases go from plain round trips to damaged files,
 * several stores or processes on one directory, and writes that fail. Throughout, a failure must
 * leave the file on disk intact, keep the values in memory and be reported without repetition.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/storage/DirectoryLock.h"
#include "tests/support/FileSizeCap.h"
#include "tests/support/ScratchDirectory.h"

namespace engine {
namespace {

using test_support::FileSizeCap;
using test_support::ReadFile;
using test_support::ScratchDirectory;
using test_support::WriteFile;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::size_t CountLines(ScopedLogCapture& log, LogLevel level) {
    std::size_t count = 0;
    // The comparison adds 1 or 0, so only lines of exactly this level count, not more severe ones.
    for (const auto& line : log.Sink().Lines()) count += line.level == level;
    return count;
}

// Each test gets a new directory and a new log capture. Stores are locals of the test body, so
// they are gone before either of these is destroyed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path PrefsPath() const { return dir.Path() / "prefs.json"; }
    // Throws when the file is missing or not valid JSON, which fails the test.
    nlohmann::json FileContent() const { return nlohmann::json::parse(ReadFile(PrefsPath())); }

    ScratchDirectory dir;
    ScopedLogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveIntoANewStoreOnTheSameDirectory) {
    const std::vector<std::pair<std::string, std::int32_t>> values = {
        {"MusicState", 0}, {"bestScoreEgyptVeryHard", 42}, {"PLAYS_COUNT", -5}, {"lowest", kMin}, {"highest", kMax}};
    {
        PreferenceStore first(dir.Path());
        // PLAYS_COUNT is written twice, so the -5 in the list must replace this 3.
        first.SetInt("PLAYS_COUNT", 3);
        for (const auto& [key, value] : values) first.SetInt(key, value);
        EXPECT_EQ(first.Path(), PrefsPath());
    }
    PreferenceStore second(dir.Path());
    // None of the stored values is 1234, so a lost key cannot pass by way of the default.
    for (const auto& [key, value] : values) EXPECT_EQ(second.GetInt(key, 1234), value) << key;

    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : values) expected[key] = value;
    // JSON objects compare by keys and values, so this also catches extra keys but not a different
    // order.
    EXPECT_EQ(FileContent(), expected);
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"}) << "a temporary file was left behind";
    EXPECT_TRUE(log.Sink().Lines().empty());
}

TEST_F(PreferenceStoreTest, MissingKeysReadAsTheCallersDefault) {
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetInt("SnakeLengthVillageEasy", 3), 3);
    // A second default shows that the first read did not store its own.
    EXPECT_EQ(store.GetInt("SnakeLengthVillageEasy", -7), -7);
    EXPECT_FALSE(store.HasKey("SnakeLengthVillageEasy"));
    EXPECT_FALSE(std::filesystem::exists(PrefsPath())) << "a store that was never written creates no file";

    store.SetInt("SnakeLengthVillageEasy", 0);
    EXPECT_TRUE(store.HasKey("SnakeLengthVillageEasy"));
    EXPECT_EQ(store.GetInt("SnakeLengthVillageEasy", 3), 0) << "a stored zero is not a missing key";
    // A stored key must match in full; the start of one does not count.
    EXPECT_FALSE(store.HasKey("SnakeLengthVillage"));
    EXPECT_TRUE(log.Sink().Lines().empty()) << "a missing file is an empty store, not a problem";
}

TEST_F(PreferenceStoreTest, KeepsKeysItWasNotToldAbout) {
    WriteFile(PrefsPath(), R"({"keptFromAnotherVersion": 12, "MusicState": 1})");
    {
        PreferenceStore store(dir.Path());
        // The write must merge into what was loaded, not replace the file with only the keys this
        // store was asked about.
        store.SetInt("MusicState", 0);
    }
    EXPECT_EQ(FileContent(), (nlohmann::json{{"keptFromAnotherVersion", 12}, {"MusicState", 0}}));
}

TEST(PreferenceStoreInMemory, WorksWithoutADirectory) {
    ScopedLogCapture log;
    PreferenceStore memory;
    // An empty path must act like no path at all: nothing to save to, and no complaint about it.
    PreferenceStore noDirectory("");
    for (PreferenceStore* store : {&memory, &noDirectory}) {
        EXPECT_TRUE(store->Path().empty());
        store->SetInt("PLAYS_COUNT", -3);
        EXPECT_EQ(store->GetInt("PLAYS_COUNT", 0), -3);
    }
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// bytes is the whole file and warning a fragment of the expected log line. keptPlays is empty when
// the file as a whole is unusable, and set when only single entries are bad.
struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string warning;
    // PLAYS_COUNT as the damaged file held it, when it could be kept.
    std::optional<std::int32_t> keptPlays;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// Takes the directory and log from the plain fixture and adds only the parameter, so TEST_P can
// use the same helpers.
class PreferenceStoreDamagedFile : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferenceStoreDamagedFile, IsMovedAsideIntactAndTheStoreCarriesOn) {
    const DamagedCase& c = GetParam();
    WriteFile(PrefsPath(), c.bytes);
    const auto aside = dir.Path() / "prefs.json.damaged-1";
    {
        PreferenceStore store(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences file \"" + PrefsPath().string() +
                                                        "\" is damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it aside to \"" + aside.string() + "\""));
        EXPECT_EQ(CountLines(log, LogLevel::Error), 0u);
        // The file is moved, not rewritten, so its bytes must match even where they are not text.
        EXPECT_EQ(ReadFile(aside), c.bytes) << "the damaged bytes must be kept";

        EXPECT_EQ(store.GetInt("MusicState", 7), 7);
        EXPECT_EQ(store.GetInt("PLAYS_COUNT", 0), c.keptPlays.value_or(0));
        EXPECT_EQ(std::filesystem::exists(PrefsPath()), c.keptPlays.has_value())
            << "good values are written back at once, so the next run finds them";
        // Makes sure that prefs.json exists from here on, also in the cases where nothing could be
        // kept.
        store.SetInt("SoundEffectsState", 0);
    }
    // Opening again must find a good file: a second damaged copy would show up in the entries
    // below.
    PreferenceStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("SoundEffectsState", 1), 0);
    EXPECT_EQ(reopened.GetInt("PLAYS_COUNT", 0), c.keptPlays.value_or(0));
    EXPECT_EQ(ReadFile(aside), c.bytes);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"prefs.json", "prefs.json.damaged-1"}));
}

// Nesting far deeper than any stack could recurse through.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A file that does not parse, or whose top level is not an object, loses everything; a bad value
// costs only its own key. 2147483648 and -2147483649 lie one step outside the range, and 1.0 is
// refused although it is whole. 1e400 is too large for a double, so it already fails in the
// parser. The binary case passes its length, since its first byte is zero and would otherwise end
// the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDamagedFile,
    ::testing::Values(
        DamagedCase{"DeeplyNestedValue", R"({"MusicState": )" + Nested(100000) + R"(, "PLAYS_COUNT": 4})",
                    R"(value of "MusicState" is not a 32-bit integer ([[[[[[[[[...]]]]]]]]]); skipping it)", 4},
        DamagedCase{"DeeplyNestedTop", Nested(100000), "its top level is a JSON array, not an object", std::nullopt},
        DamagedCase{"HugeNumber", R"({"MusicState": 1e400, "PLAYS_COUNT": 4})", "it is not valid JSON", std::nullopt},
        DamagedCase{"Empty", "", "it is not valid JSON: parse error at line 1, column 1", std::nullopt},
        DamagedCase{"Truncated", R"({"MusicState": 0, "PLAYS_COUNT": 4)", "it is not valid JSON: parse error",
                    std::nullopt},
        DamagedCase{"Binary", std::string("\0\xff\x01", 3), "it is not valid JSON", std::nullopt},
        DamagedCase{"Array", "[1, 2, 3]", "its top level is a JSON array, not an object", std::nullopt},
        DamagedCase{"StringValue", R"({"MusicState": "0", "PLAYS_COUNT": 4})",
                    R"(value of "MusicState" is not a 32-bit integer ("0"); skipping it)", 4},
        DamagedCase{"FloatValue", R"({"MusicState": 1.0, "PLAYS_COUNT": 4})",
                    R"(value of "MusicState" is not a 32-bit integer (1.0); skipping it)", 4},
        DamagedCase{"AboveRange", R"({"MusicState": 2147483648, "PLAYS_COUNT": 4})",
                    R"(value of "MusicState" is not a 32-bit integer (2147483648); skipping it)", 4},
        DamagedCase{"DuplicateKey", R"({"PLAYS_COUNT": 9, "PLAYS_COUNT": 4})",
                    R"(the key "PLAYS_COUNT" appears twice; keeping its last value)", 4},
        DamagedCase{"BelowRange", R"({"MusicState": -2147483649, "PLAYS_COUNT": -1})",
                    R"(value of "MusicState" is not a 32-bit integer (-2147483649); skipping it)", -1}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, StoresOnOneDirectoryKeepEachOthersKeys) {
    WriteFile(PrefsPath(), R"({"PLAYS_COUNT": 2})");
    // Both stores load PLAYS_COUNT as 2 before either writes, so each later write meets a file
    // that the other has changed.
    PreferenceStore first(dir.Path());
    PreferenceStore second(dir.Path());
    first.SetInt("MusicState", 0);
    second.SetInt("bestScoreVillageEasy", 120);
    first.SetInt("PLAYS_COUNT", 3);
    EXPECT_EQ(FileContent(), (nlohmann::json{{"MusicState", 0}, {"bestScoreVillageEasy", 120}, {"PLAYS_COUNT", 3}}));
    EXPECT_EQ(first.GetInt("bestScoreVillageEasy", 0), 120) << "a write also reads what others saved";
    // The second store last touched the file before the 3 was written, so it still answers with
    // the 2 it knew.
    EXPECT_EQ(second.GetInt("PLAYS_COUNT", 0), 2) << "a store does not see others' keys before its next write";
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// Processes writing at once each hold the directory's lock while they merge,
// so no write replaces a file that another process changed meanwhile.
TEST_F(PreferenceStoreTest, ConcurrentProcessesLoseNoKeys) {
    // 4 processes with 20 keys each must leave 80 keys. The names p0k0 to p3k19 do not overlap, so
    // a smaller count means that one write undid another.
    constexpr int kProcesses = 4;
    constexpr int kKeysEach = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has to leave through _exit. Returning would run the rest of the test and the
        // fixture's destructors a second time, in a copy of the process.
        if (child == 0) {
            // Opened after the fork, so each process has its own store and its own hold on the
            // lock.
            PreferenceStore store(dir.Path());
            for (int k = 0; k < kKeysEach; ++k) store.SetInt("p" + std::to_string(p) + "k" + std::to_string(k), k);
            ::_exit(store.HasUnsavedChanges() ? 1 : 0);
        }
        children.push_back(child);
    }
    // All children must have ended before the file is read, or the count would depend on timing.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit status means something only after a normal exit; a child killed by a signal
        // fails the first half.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const nlohmann::json content = FileContent();
    EXPECT_EQ(content.size(), static_cast<std::size_t>(kProcesses * kKeysEach)) << content.dump();
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, AWriteWaitsForAnotherProcessHoldingTheLock) {
    // The pipe carries one byte from the child once it has tried to take the lock. Without it the
    // parent could write before the lock is held and the test would show nothing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        DirectoryLock lock(dir.Path(), std::chrono::milliseconds(0));
        const char held = lock.Held() ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has reported. The child then keeps the lock for another 300 ms, into
    // which the write below falls.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    PreferenceStore store(dir.Path());
    store.SetInt("MusicState", 0);
    // Nothing unsaved here and an empty log at the end mean that the write waited for its turn
    // instead of giving up.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(FileContent(), (nlohmann::json{{"MusicState", 0}}));
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(log.Sink().Lines().empty());
}

TEST_F(PreferenceStoreTest, TemporaryFilesOfUnfinishedWritesAreRemovedAtStart) {
    WriteFile(PrefsPath(), R"({"PLAYS_COUNT": 2})");
    // This file has only just been written, so its age does not protect it at start. Its ending
    // has the six letters and digits of a temporary name, while "notes" has five and stays.
    WriteFile(dir.Path() / "prefs.json.tmp-a1B2c3", R"({"PLAYS_CO)");
    WriteFile(dir.Path() / "prefs.json.tmp-notes", "not one of ours");
    WriteFile(dir.Path() / "prefs.json.damaged-1", "kept");
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetInt("PLAYS_COUNT", 0), 2);
    EXPECT_EQ(dir.Entries(),
              (std::set<std::string>{"prefs.json", "prefs.json.tmp-notes", "prefs.json.damaged-1"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "prefs.json.tmp-a1B2c3\", left over from a write"));
}

TEST_F(PreferenceStoreTest, ADamagedFileNeverReplacesOneSetAsideEarlier) {
    WriteFile(dir.Path() / "prefs.json.damaged-1", "older damage");
    // Valid JSON, but an array at the top level, so it counts as damaged. Number 1 is taken and
    // the file must go to number 2.
    WriteFile(PrefsPath(), "[]");
    PreferenceStore store(dir.Path());
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.json.damaged-1"), "older damage");
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.json.damaged-2"), "[]");
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftUntouched) {
    // A directory cannot be read as a file at all. Unlike damaged content it must not be moved
    // aside, since nothing is known about what it holds.
    std::filesystem::create_directory(PrefsPath());
    WriteFile(PrefsPath() / "inside", "x");
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read preferences file \"" + PrefsPath().string() +
                                                  "\": it is a directory, not a file"));
    store.SetInt("MusicState", 0);
    EXPECT_EQ(store.GetInt("MusicState", 1), 0);
    // The one error is from opening. SetInt changes only the memory, because a write could replace
    // something that was never read.
    EXPECT_EQ(CountLines(log, LogLevel::Error), 1u) << "writing must not even be tried";
    EXPECT_EQ(ReadFile(PrefsPath() / "inside"), "x");
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
}

// A directory below a regular file cannot be written even by root, for whom
// permission bits do not stop writes.
TEST_F(PreferenceStoreTest, AnUnwritableDirectoryIsReportedOncePerFailureAndValuesStayInMemory) {
    const auto blocker = dir.Path() / "blocker";
    WriteFile(blocker, "not a directory");
    // The path runs through a regular file, so creating the directory fails with "Not a directory"
    // for every user.
    const auto target = blocker / "sub";
    PreferenceStore store(target);
    // Finding no file there reads as an empty store; the trouble is reported only when something
    // has to be saved.
    EXPECT_TRUE(log.Sink().Lines().empty());

    // With the write after the loop, six writes fail and one error is logged.
    for (int plays = 1; plays <= 5; ++plays) store.SetInt("PLAYS_COUNT", plays);
    store.SetInt("MusicState", 0);
    EXPECT_EQ(CountLines(log, LogLevel::Error), 1u) << "a hot loop of writes must not flood the log";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write preferences file \"" + (target / "prefs.json").string() +
                                                  "\": cannot create a temporary file: Not a directory"));
    EXPECT_EQ(store.GetInt("PLAYS_COUNT", 0), 5);
    EXPECT_EQ(store.GetInt("MusicState", 1), 0);

    // Once the directory is usable again, the next write saves everything.
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(target);
    // Only this key is new, yet the file must also receive the values whose writes failed before.
    store.SetInt("SoundEffectsState", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is being written again"));
    {
        PreferenceStore reopened(target);
        EXPECT_EQ(reopened.GetInt("PLAYS_COUNT", 0), 5);
        EXPECT_EQ(reopened.GetInt("MusicState", 1), 0);
        EXPECT_EQ(reopened.GetInt("SoundEffectsState", 1), 0);
    }

    // A new failure after a recovery is reported again.
    std::filesystem::remove_all(blocker);
    WriteFile(blocker, "not a directory");
    store.SetInt("PLAYS_COUNT", 6);
    // One error for each run of failures: the first from before the recovery and this one after
    // it.
    EXPECT_EQ(CountLines(log, LogLevel::Error), 2u);
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    PreferenceStore store(dir.Path());
    store.SetInt("MusicState", 0);
    const std::string good = ReadFile(PrefsPath());
    const std::string longKey(200, 'k');
    {
        // The 200-character key makes the new file far more than 8 bytes longer, so the write
        // breaks off partway, while the old file stays within the cap.
        FileSizeCap cap(good.size() + 8);
        store.SetInt(longKey, 9);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the temporary file: File too large"));
    EXPECT_EQ(ReadFile(PrefsPath()), good);
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"prefs.json"});
    // The value lives on in memory although it was not saved.
    EXPECT_EQ(store.GetInt(longKey, 0), 9);

    // A new store knows only what is on disk, so it sees the old value and not the long key.
    PreferenceStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("MusicState", 1), 0);
    EXPECT_FALSE(reopened.HasKey(longKey));
}

TEST_F(PreferenceStoreTest, AKeyThatIsNotUtf8IsRefusedWithoutStoppingOtherKeys) {
    {
        PreferenceStore store(dir.Path());
        // The byte 0xFF never occurs in UTF-8, and JSON text has to be UTF-8. The key is turned
        // away even from memory, since keeping it would make every later save of the whole file
        // fail.
        store.SetInt("bad\xff", 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not valid UTF-8 text and cannot be saved"));
        EXPECT_FALSE(store.HasKey("bad\xff"));
        store.SetInt("MusicState", 0);
    }
    EXPECT_EQ(FileContent(), (nlohmann::json{{"MusicState", 0}}));
}

}  // namespace
}  // namespace engine
