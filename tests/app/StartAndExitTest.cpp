// What a player sees when the game starts and ends: a game played and left
// warns of nothing, and a machine without a display gets a message saying
// how to play instead of a game running on with no window.
#include <gtest/gtest.h>

#include <sstream>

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
