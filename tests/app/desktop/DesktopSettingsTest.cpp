/*
 * Runs DesktopSettings against real files in scratch directories: Load reads or creates the
 * settings file, SaveWindow writes the window's lines back, and WindowFor merges the result with
 * the command line. The tests hold to two rules. A bad entry costs only its own default and a
 * warning, and a file that could not be read or replaced stays as it was. Captured log lines are
 * compared with the wording the player sees, so changing a message means changing it here too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "app/desktop/DesktopSettings.h"
#include "engine/base/Log.h"
#include "tests/support/FakeEnvironment.h"
#include "tests/support/FileSizeCap.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::Key;
using test_support::ReadFile;
using test_support::ScratchDirectory;
using test_support::WriteFile;
namespace fs = std::filesystem;

using test_support::FakeEnvironment;

}  // namespace

TEST(DesktopSettings, TheConfigDirectoryFollowsXdgConfigHomeElseHome) {
    EXPECT_EQ(DesktopSettings::ConfigDirectory(FakeEnvironment({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}})),
              fs::path("/cfg/zorbly"));
    // A relative or an empty XDG_CONFIG_HOME counts as unset and HOME is used instead. With
    // neither variable the result is an empty path.
    EXPECT_EQ(DesktopSettings::ConfigDirectory(FakeEnvironment({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}})),
              fs::path("/home/p/.config/zorbly"));
    EXPECT_EQ(DesktopSettings::ConfigDirectory(FakeEnvironment({{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}})),
              fs::path("/home/p/.config/zorbly"));
    EXPECT_TRUE(DesktopSettings::ConfigDirectory(FakeEnvironment({})).empty());
}

TEST(DesktopSettings, AMissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
    ScratchDirectory scratch;
    // Neither "config" nor "zorbly" exists yet, so Load has to create both levels before it can
    // write the file.
    const fs::path dir = scratch.Path() / "config" / "zorbly";
    DesktopSettings first = DesktopSettings::Load(dir);
    const std::string written = ReadFile(dir / DesktopSettings::kFileName);
    EXPECT_NE(written.find("window.width = 540"), std::string::npos) << written;
    EXPECT_NE(written.find("keys.pause = P, Space"), std::string::npos) << written;
    EXPECT_NE(written.find("zorbly(6)"), std::string::npos) << written;

    // Capturing starts before the second Load, which must read the file just written without a
    // single complaint.
    engine::ScopedLogCapture log;
    DesktopSettings again = DesktopSettings::Load(dir);
    EXPECT_TRUE(log.Sink().Lines().empty()) << log.Sink().Lines().front().text;
    EXPECT_EQ(again.window.size, glm::ivec2(540, 960));
    // The default is no position at all, which is different from a position of 0, 0.
    EXPECT_FALSE(again.window.position);
    EXPECT_FALSE(again.fullscreen);
    EXPECT_EQ(again.keys.KeysOf(KeyAction::TurnLeft), (std::vector<Key>{Key::Left, Key::A}));
}

TEST(DesktopSettings, TheWindowIsRememberedAndTheOtherLinesKept) {
    ScratchDirectory scratch;
    WriteFile(scratch.Path() / DesktopSettings::kFileName, "# mine\nkeys.pause = Q\n");
    DesktopSettings settings = DesktopSettings::Load(scratch.Path());
    // The file has no window lines yet, so they are added after the existing ones. The negative y
    // is a legal position and its sign must survive the round trip.
    ASSERT_TRUE(settings.SaveWindow({{1024, 700}, glm::ivec2(30, -20)}, true));
    EXPECT_EQ(ReadFile(scratch.Path() / DesktopSettings::kFileName),
              "# mine\nkeys.pause = Q\nwindow.width = 1024\nwindow.height = 700\nwindow.x = 30\nwindow.y = -20\n"
              "window.fullscreen = true\n");

    const DesktopSettings loaded = DesktopSettings::Load(scratch.Path());
    EXPECT_EQ(loaded.window.size, glm::ivec2(1024, 700));
    EXPECT_EQ(loaded.window.position, glm::ivec2(30, -20));
    EXPECT_TRUE(loaded.fullscreen);
    EXPECT_EQ(loaded.keys.ActionOf(Key::Q), KeyAction::Pause);
    // A key line replaces the defaults instead of adding to them: with pause on Q, the default key
    // P does nothing.
    EXPECT_FALSE(loaded.keys.ActionOf(Key::P));

    // A second save rewrites the same lines.
    ASSERT_TRUE(settings.SaveWindow({{640, 480}, glm::ivec2(1, 2)}, false));
    // The values change in place. Appending instead would leave two window.width lines in the
    // file, 1024 and 640.
    EXPECT_EQ(ReadFile(scratch.Path() / DesktopSettings::kFileName),
              "# mine\nkeys.pause = Q\nwindow.width = 640\nwindow.height = 480\nwindow.x = 1\nwindow.y = 2\n"
              "window.fullscreen = false\n");
}

// Each case is a file of one line, hence the ":1" in every message. The end of a message tells
// what happens next: a number or flag falls back to its default, a key list keeps its defaults,
// and an optional or unknown entry is ignored.
TEST(DesktopSettings, EachBadEntryIsReportedWithItsLineAndItsDefaultKept) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"window.width = huge", ":1: window.width takes a whole number from 64 to 16384, not 'huge'; using 540"},
        {"window.height = 20", ":1: window.height takes a whole number from 64 to 16384, not '20'; using 960"},
        {"window.x = left", ":1: window.x takes a whole number, not 'left'; ignored"},
        {"window.fullscreen = maybe", ":1: window.fullscreen takes true or false, not 'maybe'; using false"},
        {"keys.left = Hyper", ":1: keys.left: unknown key 'Hyper'; keeping the defaults (Left, A)"},
        {"keys.back = ", ":1: keys.back: no key given; keeping the defaults (Escape, Back)"},
        {"keys.jump = J", ":1: unknown action 'keys.jump'; ignored"},
        {"colour = red", ":1: unknown setting 'colour'; ignored"},
        {"just words", ":1: not a \"name = value\" line; ignored"},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        const std::string text = std::string(c.line) + "\n";
        WriteFile(scratch.Path() / DesktopSettings::kFileName, text);
        engine::ScopedLogCapture log;
        DesktopSettings settings = DesktopSettings::Load(scratch.Path());
        // The message begins with the full path of the file, directly followed by the line number.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, (scratch.Path() / "settings.conf").string() + c.message))
            << c.line << " gave: " << (log.Sink().Lines().empty() ? "nothing" : log.Sink().Lines().front().text);
        // All defaults are checked in every case, so one bad entry must not disturb its
        // neighbours: "window.height = 20" leaves the size at 540 by 960.
        EXPECT_EQ(settings.window.size, glm::ivec2(540, 960)) << c.line;
        EXPECT_FALSE(settings.window.position) << c.line;
        EXPECT_FALSE(settings.fullscreen) << c.line;
        EXPECT_EQ(settings.keys.KeysOf(KeyAction::TurnLeft), (std::vector<Key>{Key::Left, Key::A})) << c.line;
        EXPECT_EQ(settings.keys.KeysOf(KeyAction::Back), (std::vector<Key>{Key::Escape, Key::Back})) << c.line;
        // Saving the window rewrites the window's lines and leaves any other
        // bad line for the player to mend.
        settings.SaveWindow({}, false);
        // Cases that start with "window." are left out because the save replaces those very lines.
        if (!text.starts_with("window.")) {
            // Searching backwards from position 0 can match only at the start of the file, so the
            // bad line must still come first, unchanged.
            EXPECT_EQ(ReadFile(scratch.Path() / DesktopSettings::kFileName).rfind(text, 0), 0u) << c.line;
        }
    }
}

TEST(DesktopSettings, AConfigDirectoryThatCannotBeMadeIsReportedAndNothingIsWritten) {
    ScratchDirectory scratch;
    // A regular file in the place of a parent directory makes creation fail for every user, while
    // a permission bit would not stop root.
    WriteFile(scratch.Path() / "blocker", "a file where the directory should be");
    engine::ScopedLogCapture log;
    DesktopSettings settings = DesktopSettings::Load(scratch.Path() / "blocker" / "zorbly");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot create the config directory \"" +
                                                           (scratch.Path() / "blocker" / "zorbly").string() + "\""));
    // The failure does not stop the start: the caller still gets usable defaults.
    EXPECT_EQ(settings.window.size, glm::ivec2(540, 960));
    // After the failed Load there is nowhere to save to, so the save must report false.
    EXPECT_FALSE(settings.SaveWindow({{800, 600}, std::nullopt}, false));
    EXPECT_EQ(ReadFile(scratch.Path() / "blocker"), "a file where the directory should be");
}

TEST(DesktopSettings, AFailedSaveIsReportedAndKeepsTheFileThatWasThere) {
    ScratchDirectory scratch;
    const fs::path file = scratch.Path() / DesktopSettings::kFileName;
    WriteFile(file, "window.width = 700\n");
    DesktopSettings settings = DesktopSettings::Load(scratch.Path());
    engine::ScopedLogCapture log;
    {
        // The cap lies between the two sizes: the old file has 19 bytes, while the new width and
        // height lines alone need 39. The write therefore fails partway, and the inner scope lifts
        // the cap again before the results are checked.
        test_support::FileSizeCap full(20);  // the disk fills up while the new file is written
        EXPECT_FALSE(settings.SaveWindow({{800, 600}, std::nullopt}, false));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot save the settings in \"" + file.string() + "\""));
    // This holds only if the new contents are completed elsewhere before they take the old file's
    // place; writing straight into the file would leave it cut off.
    EXPECT_EQ(ReadFile(file), "window.width = 700\n");
}

// Size and fullscreen are overridden separately: "--window 300x400" replaces the remembered 800 by
// 600, "--fullscreen" leaves the size alone, and the remembered position is kept in all cases.
TEST(DesktopSettings, TheCommandLineSizeAndFullscreenGoOverTheRememberedWindow) {
    DesktopSettings settings;
    settings.window = {{800, 600}, glm::ivec2(10, 20)};
    struct Case {
        std::vector<std::string> args;
        bool rememberedFullscreen;
        glm::ivec2 size;
        bool fullscreen;
    };
    const std::vector<Case> cases = {
        {{}, false, {800, 600}, false},
        {{}, true, {800, 600}, true},
        {{"--window", "300x400"}, false, {300, 400}, false},
        {{"--fullscreen"}, false, {800, 600}, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(line) << error;
        // One settings object serves all the cases, so the remembered flag has to be set anew each
        // time.
        settings.fullscreen = c.rememberedFullscreen;
        const engine::WindowOptions window = settings.WindowFor(*line);
        EXPECT_EQ(glm::ivec2(window.width, window.height), c.size) << c.args.size();
        EXPECT_EQ(window.fullscreen, c.fullscreen) << c.args.size();
        EXPECT_EQ(window.position, glm::ivec2(10, 20));
    }
}

// A settings file that is a FIFO, a directory or far too large is reported
// and left as it is; the game starts at once with the defaults.
TEST(DesktopSettings, WhatIsNotASettingsFileIsLeftAloneAndTheDefaultsUsed) {
    struct Case {
        const char* name;
        // Puts the obstacle at the path where Load expects the settings file.
        std::function<void(const fs::path&)> plant;
        const char* reason;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so it has to be
    // recognised before it is read. The huge file is one byte over the limit and made of "#" only,
    // a plain comment line, so its size is the one thing to object to.
    const Case cases[] = {
        {"fifo", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "it is a FIFO"},
        {"directory", [](const fs::path& path) { fs::create_directory(path); }, "it is a directory"},
        {"huge", [](const fs::path& path) { WriteFile(path, std::string(DesktopSettings::kMaxFileBytes + 1, '#')); },
         "it is larger than"},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        const fs::path file = scratch.Path() / DesktopSettings::kFileName;
        c.plant(file);
        engine::ScopedLogCapture log;
        DesktopSettings settings = DesktopSettings::Load(scratch.Path());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read the settings \"" + file.string() + "\": " + c.reason))
            << c.name;
        EXPECT_EQ(settings.window.size, glm::ivec2(540, 960)) << c.name;
        // A refused Load must also block later saves, or the save would replace the very thing
        // that was to be left alone.
        EXPECT_FALSE(settings.SaveWindow({{800, 600}, std::nullopt}, false)) << c.name;
        // symlink_status does not follow links, so this checks the entry itself and would notice a
        // link put in its place.
        EXPECT_EQ(fs::symlink_status(file).type(), c.name == std::string("fifo")        ? fs::file_type::fifo
                                                   : c.name == std::string("directory") ? fs::file_type::directory
                                                                                        : fs::file_type::regular)
            << c.name;
    }
}

TEST(DesktopSettings, ALinkPlantedAtTheOldTemporaryNameIsNeverFollowed) {
    ScratchDirectory scratch;
    WriteFile(scratch.Path() / "victim", "keep me");
    // Writing to this fixed name would go through the link and overwrite the victim. Load passes
    // this point as well, since it creates the missing settings file.
    fs::create_symlink(scratch.Path() / "victim", scratch.Path() / "settings.conf.tmp");
    DesktopSettings settings = DesktopSettings::Load(scratch.Path());
    // The link must not make saving fail either; the new width has to reach the real file.
    ASSERT_TRUE(settings.SaveWindow({{800, 600}, std::nullopt}, false));
    EXPECT_EQ(ReadFile(scratch.Path() / "victim"), "keep me");
    EXPECT_NE(ReadFile(scratch.Path() / DesktopSettings::kFileName).find("window.width = 800"), std::string::npos);
}
