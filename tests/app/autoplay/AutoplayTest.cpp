/*
 * Lets the autopilot play games in a session and judges them by the text report of the run. Play
 * builds a fresh session from a seed each time, so two calls share nothing but their arguments;
 * one test compares whole reports, the other reads a mean out of one.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/autoplay/AutoplayRun.h"
#include "app/session/GameSession.h"

namespace {

std::string Play(std::uint32_t seed, AutoplayRun::Options run) {
    SessionOptions options;
    options.seed = seed;
    options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
    options.echoLog = false;
    GameSession session(options);
    std::ostringstream out;
    EXPECT_EQ(AutoplayRun::Run(session, run, out), 0);
    return out.str();
}

}  // namespace

TEST(Autoplay, TheSameSeedPlaysTheSameGamesInBothAreasAndEveryDifficulty) {
    AutoplayRun::Options run;
    run.games = 8;
    const std::string first = Play(1, run);
    EXPECT_EQ(first, Play(1, run));
    EXPECT_NE(first, Play(2, run));
    for (const char* expected : {"area=Village difficulty=Easy", "area=Egypt difficulty=Easy", "difficulty=Medium",
                                 "difficulty=Hard", "difficulty=VeryHard", "8 games: mean score"})
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
}

TEST(Autoplay, TheAutopilotEatsWellOnEasy) {
    AutoplayRun::Options run;
    run.games = 6;
    run.difficulty = LevelDifficulty::Easy;
    const std::string report = Play(7, run);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(report, match, std::regex("mean fruits ([0-9.]+)"))) << report;
    // The ASSERT above must come first: without a match, match[1] is empty and stod would throw.
    EXPECT_GE(std::stod(match[1]), 25.0) << report;
}
