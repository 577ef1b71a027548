/*
 * Follows a ghost from the lookup in its track, through a whole race, to the choice of runs to
 * race against. GhostTrack::At finds the sample for a moment, TraceGhost makes a track from a
 * replay, and GhostSnake shows the nodes of the sample in force. The last test saves replays to a
 * directory and fetches them again through DailyGame. Each session lives in its own scope where
 * another one follows, so that it has ended before the next begins.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/autoplay/AutoplayRun.h"
#include "app/replay/GhostTracer.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/replay/GhostSnake.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayRecorder.h"
#include "tests/support/RecordedGames.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/framework/UIFrame.h"

namespace {

// A sample with a single node, told apart from the others by its x alone.
GhostTrack::Sample At(double time, float x) { return {time, {glm::vec3(x, 0.0f, 5.78f)}}; }

}  // namespace

TEST(GhostTrack, TheSampleInForceIsTheLastAtOrBeforeTheTimeWithinTheGame) {
    // Two samples share the time 0.5 and the later one must win, so a lookup at 0.5 gives 3.
    const GhostTrack track{{At(0.0, 1.0f), At(0.5, 2.0f), At(0.5, 3.0f), At(1.0, 4.0f)}};
    const struct {
        double time;
        // Time 0.25 gives 1, the sample before it, with no blending towards the next. Times before
        // the first sample or after the last give none, so no real sample here may use x = 0.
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
    // An empty track has no sample in force at any time and must not be indexed.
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
        // The replay is kept outside the block because the recorder goes away with its session.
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
    // Sample times count from the start of the game but the engine's clock has been running since
    // the title screen, so this offset is taken off below.
    const double start = session.Engine().GetTime().time;
    Autopilot pilot;
    int compared = 0;
    // At most 54000 frames, or 15 minutes of play; normally the game over ends the loop.
    for (int i = 0; i < 60 * 900 && manager->gameState == GameState::Playing; ++i) {
        // The pilot steers before the step, so its choice counts in the same frame, as the race
        // must repeat the recorded game move for move.
        pilot.Drive(session.Engine(), 1.0f / 60.0f);
        session.Advance(1.0f / 60.0f);
        const GhostTrack::Sample* sample = track->At(session.Engine().GetTime().time - start);
        // Frames outside the track and the frame that ends the game have nothing to compare.
        if (!sample || manager->gameState != GameState::Playing) continue;
        // Positions are compared exactly, with no tolerance, since the ghost is to show the very
        // nodes stored in the sample.
        ASSERT_EQ(ghost->Shown(), sample->nodes) << "at frame " << i;
        ++compared;
    }
    // Guards against a loop that skipped nearly every frame and so compared nothing.
    EXPECT_GT(compared, 60);
    session.Advance(1.0f / 60.0f);
    EXPECT_TRUE(ghost->Shown().empty());
    EXPECT_TRUE(ghost->Racing()) << "Again races the same ghost";
}

// With no server, Watch and Race take the player's own runs of the day kept
// in the data directory, longest first; a game of the player's choosing and
// a damaged file kept there are not among them.
TEST(LocalDailyRuns, WithNoServerThePlayersOwnRunsOfTheDayAreFetchedLongestFirst) {
    const Replay chosen = test_support::RecordGames(6, 1, {1.0f / 60.0f})[0];
    SessionOptions options = test_support::GameOptions(4);
    options.dailyDay = 20822;
    std::vector<Replay> daily;
    {
        GameSession session(options);
        // The listener writes to a list declared outside this block, which therefore outlives the
        // session that calls it.
        session.Recorder()->AddFinished([&daily](const Replay& replay, const std::string&) { daily.push_back(replay); });
        std::ostringstream out;
        AutoplayRun::Options run;
        run.daily = true;
        run.games = 2;
        ASSERT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
    }
    ASSERT_EQ(daily.size(), 2u);
    test_support::ScratchDirectory dir;
    // Either game may be the longer one; the expected length is worked out from the results below,
    // not from the file names.
    ASSERT_EQ(ReplayFile::Save(dir.Path() / "a.zrp", daily[0]), "");
    ASSERT_EQ(ReplayFile::Save(dir.Path() / "b.zrp", daily[1]), "");
    ASSERT_EQ(ReplayFile::Save(dir.Path() / "c.zrp", chosen), "");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the session looks for it.
    std::ofstream(dir.Path() / "d.zrp") << "not a replay";

    options.dataDir = dir.Path().string();
    GameSession session(options);
    std::string status;
    ASSERT_TRUE(DailyGame::Instance()->Fetch(DailyGame::Request::Race,
                                             [&status](const std::string& words) { status = words; }));
    std::vector<DailyRun> runs;
    // No frame is advanced after Fetch, so runs from the directory must be ready at once.
    ASSERT_EQ(DailyGame::Instance()->TakeRequest(runs), DailyGame::Request::Race) << status;
    // Four files are in the directory, but only a.zrp and b.zrp are runs of this day.
    ASSERT_EQ(runs.size(), 2u);
    const std::int64_t longest = std::max(daily[0].result.length, daily[1].result.length);
    EXPECT_EQ(runs[0].length, longest);
    EXPECT_EQ(runs[0].replay.result.length, longest);
    EXPECT_EQ(runs[0].rank, 1);
    EXPECT_EQ(runs[1].rank, 2);
    // Equal lengths are allowed, as the two games may end in a tie.
    EXPECT_LE(runs[1].length, runs[0].length);
}
