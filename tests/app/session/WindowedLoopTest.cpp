// The windowed loop on the headless platform with a clock the test moves:
// it draws while the game runs, rests (no frame drawn, waiting on events)
// when nothing changes, and wakes for a tween, a resize or the window
// shown again.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "app/session/ScreenLookup.h"
#include "app/session/WindowedLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"
#include "game/core/GameManager.h"
#include "tests/support/HeadlessRun.h"

namespace {

struct Loop : ::testing::Test {
    void SetUp() override {
        run.session->Select(Levels::Village, LevelDifficulty::Easy);
        run.session->StartGame();
        for (int i = 0; i < 600 && GameManager::Instance()->gameState != GameState::Playing; ++i) Pass();
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Playing);
        // The loading window fades and the panels slide in; keys reach the game after.
        for (int i = 0; i < 120 && (ScreenLookup::InputBlocked() || i < 60); ++i) Pass();
    }
    void Pass() { run.Pass(); }
    void Passes(int n) { run.Passes(n); }
    void Press(engine::Key key) { run.Press(key); }
    // Pauses and lets the pause show (its screen comes in within a second);
    // the loop is resting after.
    void PauseAndSettle() {
        Press(engine::Key::P);
        for (int i = 0; i < 60 && !loop->Resting(); ++i) Pass();
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Paused);
        ASSERT_TRUE(loop->Resting());
    }

    test_support::HeadlessRun run;
    test_support::HeadlessRig& rig = run.rig;
    std::unique_ptr<WindowedLoop>& loop = run.loop;
};

TEST_F(Loop, APlayingGameNeverRestsAndShowsEveryFrameItDraws) {
    // SetUp has already drawn frames, so the counts are compared as differences from here.
    const int drawn = rig.renderer.FramesDrawn();
    const int swaps = rig.window.Swaps();
    const int waits = rig.window.FrameWaits();
    Passes(120);
    EXPECT_FALSE(loop->Resting());
    // Not a difference like the others: the list must still be empty after the loading passes too.
    EXPECT_TRUE(rig.window.EventWaits().empty());
    EXPECT_GT(rig.renderer.FramesDrawn(), drawn);
    // Each drawn frame is swapped once, and no swap comes without a new frame.
    EXPECT_EQ(rig.window.Swaps() - swaps, rig.renderer.FramesDrawn() - drawn);
    // Frames that showed nothing new kept the pace instead.
    EXPECT_EQ(rig.window.Swaps() - swaps + rig.window.FrameWaits() - waits, 120);
}

TEST_F(Loop, APausedGameDrawsNoFrameAndWaitsOnEvents) {
    PauseAndSettle();
    const int drawn = rig.renderer.FramesDrawn();
    const int swaps = rig.window.Swaps();
    Passes(60);
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn);
    EXPECT_EQ(rig.window.Swaps(), swaps);
    // At least 60 rather than exactly, since passes made while settling may have waited as well.
    ASSERT_GE(rig.window.EventWaits().size(), 60u);
    EXPECT_TRUE(std::isinf(rig.window.EventWaits().back())) << "time stands still: only an event can wake it";
    // Resuming is input: it wakes the loop and the game draws again.
    Press(engine::Key::P);
    Passes(30);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Playing);
    EXPECT_FALSE(loop->Resting());
    EXPECT_GT(rig.renderer.FramesDrawn(), drawn);
}

// Each rest asks the sound whether it can let its output go; an effect
// still sounding shortens the sleep, so the loop asks again once it ends.
TEST_F(Loop, ARestingLoopLetsTheSoundRestAndWakesWhileAnEffectStillSounds) {
    PauseAndSettle();
    const int rests = rig.audio.Rests();
    Passes(3);
    EXPECT_EQ(rig.audio.Rests(), rests + 3);
    rig.audio.SetRestAnswer(0.25);
    Pass();
    EXPECT_DOUBLE_EQ(rig.window.EventWaits().back(), 0.25);
    rig.audio.SetRestAnswer(std::numeric_limits<double>::infinity());
    Pass();
    EXPECT_TRUE(std::isinf(rig.window.EventWaits().back()));
}

TEST_F(Loop, ATweenWakesTheLoopUntilItEnds) {
    PauseAndSettle();
    const int drawn = rig.renderer.FramesDrawn();
    // Taken from the live scene while paused, so the tween is the only thing that changes.
    engine::Transform& head = *GameManager::Instance()->player->GetTransform().GetChild(0);
    // Half a second is a little over 31 passes of 16 ms. After 21 passes (336 ms) it is still
    // running; after 61 (976 ms) it is over. It ignores the time scale because the game is paused.
    engine::tweening::Move(head, head.Position() + glm::vec3(0.3f, 0.0f, 0.0f), 0.5f)
        .SetUpdateKind(engine::TweenUpdateKind::Frame)
        .SetIndependentOfTimeScale();
    Pass();
    EXPECT_FALSE(loop->Resting());
    Passes(20);
    EXPECT_FALSE(loop->Resting()) << "the tween runs for half a second";
    EXPECT_GE(rig.renderer.FramesDrawn() - drawn, 20);
    Passes(40);
    EXPECT_TRUE(loop->Resting());
    // Counted again once the tween is over, to show that drawing stopped with it.
    const int after = rig.renderer.FramesDrawn();
    Passes(10);
    EXPECT_EQ(rig.renderer.FramesDrawn(), after);
}

TEST_F(Loop, AResizeWakesTheLoopForOneFrame) {
    PauseAndSettle();
    const int drawn = rig.renderer.FramesDrawn();
    rig.window.Resize({600, 960});
    Pass();
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn + 1);
    Passes(5);
    // Still one frame more after five further passes: the resize is drawn once, then the loop
    // rests again.
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn + 1);
    EXPECT_TRUE(loop->Resting());
}

TEST_F(Loop, AHiddenWindowDrawsNothingAndShowingItDrawsAgain) {
    PauseAndSettle();
    const int drawn = rig.renderer.FramesDrawn();
    rig.window.SetVisible(false);
    Passes(10);
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn);
    // Hiding the window doesn't wake the loop; showing it does, for a single frame.
    EXPECT_TRUE(loop->Resting());
    rig.window.SetVisible(true);
    Pass();
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn + 1) << "the picture was lost while hidden";
    Passes(5);
    EXPECT_EQ(rig.renderer.FramesDrawn(), drawn + 1);
}

}  // namespace
