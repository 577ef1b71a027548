/*
 * Runs the program inside the test process through RunApp and checks what a user would notice: the
 * exit code, the text on both streams, the log and the files left behind. Command lines go through
 * the real parser first, so a test takes the same path as a typed command. In these tests code 2
 * means the run was refused before it started, 1 that it ended without saving its data, and 0
 * success. Each test has its own scratch directory, so no saved file passes from one to another.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "app/session/DataDirectoryChoice.h"
#include "engine/base/Log.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using test_support::ScratchDirectory;
using test_support::WriteFile;

// A refused command line is recorded as a failure, but the test goes on with a default
// CommandLine: ASSERT_TRUE cannot be used in a function that returns a value.
CommandLine Parsed(const std::vector<std::string>& args) {
    std::string error;
    const auto line = CommandLine::Parse(args, error);
    EXPECT_TRUE(line) << error;
    return line.value_or(CommandLine{});
}

// Closing newlines are skipped before the line's start is sought. For "a\nb\n" end is 2 and start
// is 1, so one character from index 2 is returned: "b". Text that is empty or all newlines gives
// an empty string, and a single line starts at 0.
std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

TEST(DataDirectoryChoice, TheWindowedGameSavesInThePlayersDataDirectoryAndToolsInMemory) {
    ScratchDirectory scratch;
    const std::map<std::string, std::string> environment{{"XDG_DATA_HOME", (scratch.Path() / "xdg").string()},
                                                         {"HOME", (scratch.Path() / "home").string()}};
    // Stands in for the process environment, so the variables of the machine running the tests
    // cannot change the result.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    const std::string chosen = (scratch.Path() / "chosen").string();
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> dir;
    };
    // A windowed run saves under XDG_DATA_HOME, which wins over the HOME also set here, even when
    // the autopilot plays. Headless, offscreen, script and replay runs get no directory unless
    // --data-dir names one, and a named one wins in both kinds of run.
    const Case cases[] = {
        {{}, (scratch.Path() / "xdg" / "zorbly").string()},
        {{"--autoplay", "--area", "Egypt"}, (scratch.Path() / "xdg" / "zorbly").string()},
        {{"--data-dir", chosen}, chosen},
        {{"--headless", "--autoplay"}, std::nullopt},
        {{"--headless", "--autoplay", "--data-dir", chosen}, chosen},
        {{"--offscreen", "--script", "x.scn"}, std::nullopt},
        {{"--script", "x.scn"}, std::nullopt},
        {{"--replay", "x.replay"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> dir = ChooseDataDirectory(Parsed(c.args), lookup);
        EXPECT_EQ(dir, c.dir) << ::testing::PrintToString(c.args);
        if (dir) {
            // The test makes none of these directories itself, so finding one here shows that
            // choosing it created it.
            EXPECT_TRUE(std::filesystem::is_directory(*dir)) << *dir << " is created when missing";
        }
    }
}

TEST(App, AScriptThatIsADirectoryIsRefused) {
    ScratchDirectory scratch;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(Parsed({"--script", scratch.Path().string()}), out, err), 2);
    EXPECT_EQ(err.str(), "zorbly: cannot read the script " + scratch.Path().string() +
                             ": it is a directory, not a script file\n");
    EXPECT_EQ(out.str(), "");
}

// A run that would go on for ever with no one to see it is refused, as
// --headless without the autopilot is, before anything starts.
TEST(App, ARunWithNoEndAndNoOneWatchingIsRefused) {
    // The last message stops early on purpose: the texts are compared as prefixes, so only the
    // start of what is printed has to agree.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--headless"}, "zorbly: --headless needs --autoplay"},
        {{"--offscreen"}, "zorbly: --offscreen needs --script FILE, --replay FILE or --startup-report"},
        {{"--offscreen", "--seed", "4"}, "zorbly: --offscreen needs --script FILE"},
    };
    for (const auto& [args, message] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunApp(Parsed(args), out, err), 2) << args[0];
        // Searching backwards from position 0 can match only at 0, which makes this a starts-with
        // check.
        EXPECT_EQ(err.str().rfind(message, 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// Root ignores permission bits, so the data directory is made unusable by a
// regular file standing where its parent should be.
TEST(App, AHeadlessRunShowsStorageErrorsAndEndsSayingItsDataWasNotSaved) {
    ScratchDirectory scratch;
    WriteFile(scratch.Path() / "blocker", "a file, not a directory");
    const std::string dataDir = (scratch.Path() / "blocker" / "data").string();
    // Set up before RunApp so that errors logged while the game starts are captured too.
    engine::ScopedLogCapture standardError;
    std::ostringstream out, err;
    const int code = RunApp(Parsed({"--headless", "--autoplay", "--games", "1", "--data-dir", dataDir}), out, err);
    // The storage errors do not stop the game: it is played to its end, and only the exit code and
    // the last line tell that nothing was kept.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(LastLine(out.str()), "zorbly: the preferences, the player profile, the player's record and 1 screenshot could not be saved in " + dataDir +
                                       " (see the errors above)")
        << out.str();
    EXPECT_TRUE(standardError.Contains(engine::LogLevel::Error, "cannot create data directory \"" + dataDir + "\""));
    EXPECT_TRUE(standardError.Contains(engine::LogLevel::Error, "cannot write preferences file"));
    EXPECT_TRUE(standardError.Contains(engine::LogLevel::Error, "[ScreenShotter] Cannot write the screenshot"));
    std::size_t preferenceErrors = 0;
    for (const auto& line : standardError.Sink().Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Info) << line.text;
        // The comparison adds 1 for a matching line and 0 for another. Contains above shows that
        // there is at least one; the count shows that later failed writes did not repeat it.
        preferenceErrors += line.text.find("cannot write preferences file") != std::string::npos;
    }
    EXPECT_EQ(preferenceErrors, 1u) << "a problem met again and again is shown once";
}

TEST(App, AHeadlessRunThatSavedEverythingEndsWithItsSummary) {
    ScratchDirectory scratch;
    engine::ScopedLogCapture standardError;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(Parsed({"--headless", "--autoplay", "--games", "1", "--data-dir", scratch.Path().string()}), out, err),
              0);
    // Only the start is compared, since the figures after it depend on how the game went.
    EXPECT_EQ(LastLine(out.str()).rfind("1 games: mean score", 0), 0u) << out.str();
}

// Files a save was writing when the game was killed are removed at the next
// start once they are old enough not to be another run's save under way;
// everything else in the data directory is left as it was.
TEST(App, AStartRemovesTheStaleTemporaryFilesOfItsOwnSaves) {
    ScratchDirectory scratch;
    // Taken from the file system's own clock, so it can be given to last_write_time as it is.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    // The three files are equally old, yet the last must survive: age alone does not condemn a
    // file, its name has to be one that the game's saves use.
    for (const char* name : {"2027-01-04_10-00-00.zrp.tmp-a1b2c3", "leaderboards.json.tmp-XyZ123", "keep.zrp.tmp-1"}) {
        WriteFile(scratch.Path() / name, "torn");
        std::filesystem::last_write_time(scratch.Path() / name, old);
    }
    // Keeps the time of its writing, a moment ago, and so stands for a save that another run has
    // under way.
    WriteFile(scratch.Path() / "2027-01-04_10-05-00.png.tmp-q1w2e3", "being written now");
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(Parsed({"--headless", "--autoplay", "--games", "1", "--data-dir", scratch.Path().string()}), out, err),
              0)
        << err.str();
    // The run adds files of its own to the directory, so the four names are looked up one by one
    // instead of comparing the whole listing.
    const auto entries = scratch.Entries();
    EXPECT_FALSE(entries.contains("2027-01-04_10-00-00.zrp.tmp-a1b2c3"));
    EXPECT_FALSE(entries.contains("leaderboards.json.tmp-XyZ123"));
    EXPECT_TRUE(entries.contains("keep.zrp.tmp-1"));
    EXPECT_TRUE(entries.contains("2027-01-04_10-05-00.png.tmp-q1w2e3"));
}
