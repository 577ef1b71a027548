#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/AutoplayRun.h"
#include "app/replay/GhostTracer.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/replay/GhostSnake.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/ReplayRecorder.h"
#include "tests/support/RecordedGames.h"
#include "ui/framework/UIFrame.h"

namespace {

GhostTrack::Sample At(double time, float x) { return {time, {glm::vec3(x, 0.0f, 5.78f)}}; }

}  // namespace

TEST(GhostTrack, TheSampleInForceIsTheLastAtOrBeforeTheTimeWithinTheGame) {
    const GhostTrack track{{At(0.0, 1.0f), At(0.5, 2.0f), At(0.5, 3.0f), At(1.0, 4.0f)}};
    const struct {
        double time;
        float x;  // 0: none
    } cases[] = {{-0.1, 0.0f}, {0.0, 1.0f}, {0.25, 1.0f}, {0.5, 3.0f}, {0.99, 3.0f}, {1.0, 4.0f}, {1.01, 0.0f}};
    for (const auto& c : cases) {
        const GhostTrack::Sample* sample = track.At(c.time);
        if (c.x == 0.0f) {
            EXPECT_EQ(sample, nullptr) << c.time;
        } else {
            ASSERT_NE(sample, nullptr) << c.time;
            EXPECT_EQ(sample->nodes[0].x, c.x) << c.time;
        }
    }
    EXPECT_EQ(GhostTrack{}.At(0.0), nullptr);
}

// The day's game traced from its replay and raced by the same autopilot:
// the ghost shows, frame by frame, where the traced snake was at the same
// game time, and it is gone with the game over.
TEST(GhostSnake, FollowsItsTrackInStepWithTheGameAndLeavesAtTheGameOver) {
    SessionOptions options = test_support::GameOptions(3);
    options.dailyDay = 20822;
    Replay replay;
    {
        GameSession session(options);
        AutoplayRun::Options run;
        run.daily = true;
        std::ostringstream out;
        ASSERT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
        replay = session.Recorder()->Current();
    }
    std::string problem;
    const std::shared_ptr<const GhostTrack> track = TraceGhost(replay, options, problem);
    ASSERT_TRUE(track) << problem;
    ASSERT_FALSE(track->samples.empty());
    EXPECT_EQ(track->samples.front().nodes.size(), 3u);

    GameSession session(options);
    GameManager* manager = GameManager::Instance();
    for (int i = 0; i < 600 && manager->Frame()->CurrentWindow() != UIFramework::ScreenId::TitleWindow; ++i)
        session.Advance(1.0f / 60.0f);
    manager->Frame()->CloseWindow(UIFramework::ScreenId::TitleWindow);
    ASSERT_TRUE(DailyGame::Instance()->PlayRace(track));
    for (int i = 0; i < 600 && manager->gameState != GameState::Playing; ++i) session.Advance(1.0f / 60.0f);
    ASSERT_EQ(manager->gameState, GameState::Playing);
    const GhostSnake* ghost = session.Engine().FindActiveBehaviour<GhostSnake>();
    ASSERT_NE(ghost, nullptr);
    const double start = session.Engine().GetTime().time;
    Autopilot pilot;
    int compared = 0;
    for (int i = 0; i < 60 * 900 && manager->gameState == GameState::Playing; ++i) {
        pilot.Drive(session.Engine(), 1.0f / 60.0f);
        session.Advance(1.0f / 60.0f);
        const GhostTrack::Sample* sample = track->At(session.Engine().GetTime().time - start);
        if (!sample || manager->gameState != GameState::Playing) continue;
        ASSERT_EQ(ghost->Shown(), sample->nodes) << "at frame " << i;
        ++compared;
    }
    EXPECT_GT(compared, 60);
    session.Advance(1.0f / 60.0f);
    EXPECT_TRUE(ghost->Shown().empty());
    EXPECT_TRUE(ghost->Racing()) << "Again races the same ghost";
}
