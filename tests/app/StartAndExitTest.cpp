// What a player sees when the game starts and ends: a game played and left
// warns of nothing, and a machine without a display gets a message saying
// how to play instead of a game running on with no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/session/GameSession.h"
#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchDirectory.h"

namespace {

std::string Problems(const engine::CapturingLogSink& log) {
    std::string lines;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error) lines += line.text + "\n";
    return lines;
}

}  // namespace

TEST(StartAndExit, AGamePlayedAndLeftWarnsOfNothing) {
    test_support::ScratchDirectory data;
    engine::ScopedLogCapture log;
    {
        SessionOptions options;
        options.dataDir = data.Path().string();
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
        GameSession session(options);
        session.Select(Levels::Village, LevelDifficulty::Easy);
        session.StartGame();
        for (int frame = 0; frame < 600 && GameManager::Instance()->gameState != GameState::Playing; ++frame)
            session.Advance(1.0f / 60.0f);
        for (int frame = 0; frame < 30; ++frame) session.Advance(1.0f / 60.0f);
        ASSERT_EQ(ToString(GameManager::Instance()->gameState), "Playing");
    }
    EXPECT_EQ(Problems(log.Sink()), "");
}

// A scripted game quit from the title runs no frame after it and says
// nothing, as a window's game stops with its loop.
TEST(StartAndExit, AScriptedGameQuitFromTheTitleWarnsOfNothing) {
    test_support::ScratchDirectory dir;
    const std::string script = (dir.Path() / "quit.scn").string();
    std::ofstream(script) << "until window == TitleWindow 5\nuntil inputBlocked == false 2\nkey Escape\nframes 3\n"
                             "expect quit == true\n";
    std::string error;
    const auto line = CommandLine::Parse({"--headless", "--script", script}, error);
    ASSERT_TRUE(line) << error;
    engine::ScopedLogCapture log;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(*line, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(Problems(log.Sink()), "");
}

#ifdef ZORBLY_HAS_SDL
// SDL's offscreen video driver is what SDL falls back to when no display is
// reachable; asking for it stands in for a machine without one.
TEST(StartAndExit, WithoutADisplayTheGameSaysHowToPlayAndFails) {
    const test_support::ScratchDirectory home;
    const test_support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const test_support::ScopedEnv homeDir("HOME", home.Path().c_str());
    const test_support::ScopedEnv configHome("XDG_CONFIG_HOME", (home.Path() / "config").c_str());
    const test_support::ScopedEnv dataHome("XDG_DATA_HOME", (home.Path() / "data").c_str());
    std::string error;
    const auto line = CommandLine::Parse({}, error);
    ASSERT_TRUE(line) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunApp(*line, out, err), 1);
    EXPECT_NE(err.str().find("zorbly: cannot open the window: there is no display"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--headless --autoplay"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--offscreen --script FILE"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}
#endif

// Level data that leaves an area or a difficulty without a layout is refused
// with a message before any game starts, instead of boards with no obstacles,
// and the file is left as it was.
TEST(StartAndExit, RefusedLevelDataIsNotPlayed) {
    const struct {
        const char* what;
        const char* levels;
        const char* problem;
    } cases[] = {
        {"no areas", R"({"Areas": []})", "has no entry for Village"},
        {"not JSON", "{\"Areas\": [", "malformed JSON"},
    };
    for (const auto& c : cases) {
        test_support::ScratchDirectory install;
        const std::filesystem::path program = install.Path() / "zorbly";
        std::filesystem::copy_file(std::string(ZORBLY_BUILD_DIR) + "/zorbly", program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        const std::filesystem::path assets = install.Path() / "assets";
        std::filesystem::create_directories(assets / "levels");
        for (const char* folder : {"sounds", "services", "ui"})
            std::filesystem::create_directory_symlink(std::string(ZORBLY_BUILD_DIR) + "/assets/" + folder, assets / folder);
        std::ofstream(assets / "levels" / "levels.json") << c.levels;
        const std::string err = (install.Path() / "err.txt").string();
        const int status = std::system(("'" + program.string() + "' --headless --autoplay --games 1 >/dev/null 2>'" + err + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.what;
        std::ifstream shown(err);
        const std::string message((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find("the level data is refused"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.what << ": " << message;
        std::ifstream kept(assets / "levels" / "levels.json");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), c.levels) << c.what;
    }
}
