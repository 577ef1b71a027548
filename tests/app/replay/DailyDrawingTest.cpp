/*
 * Draws a day's game offscreen and judges the picture by its pixels. An autopilot first plays the
 * day headless to get a replay, which is then either shown with a caption or traced into a ghost
 * for a race. The caption is looked for by colour inside its own rectangle, the ghost by comparing
 * one frame with it and one without. Thresholds are loose on purpose of being independent of exact
 * shades.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/AutoplayRun.h"
#include "app/replay/GhostTracer.h"
#include "app/replay/ReplayShow.h"
#include "app/session/ScreenLookup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/replay/GhostSnake.h"
#include "game/replay/ReplayRecorder.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/RecordedGames.h"
#include "ui/framework/UIFrame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kDay = 20822;

// Recording, tracing and drawing all use these options, so a replay is always set against the same
// day.
SessionOptions DayOptions() {
    SessionOptions options = test_support::OffscreenRun::Options();
    options.dailyDay = kDay;
    return options;
}

// The day's game played by the autopilot, headless.
Replay PlayTheDay() {
    SessionOptions options = DayOptions();
    GameSession session(options);
    AutoplayRun::Options run;
    run.daily = true;
    std::ostringstream out;
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void.
    EXPECT_EQ(AutoplayRun::Run(session, run, out), 0) << out.str();
    return session.Recorder()->Current();
}

engine::Image Drawn(PlatformRig& rig, const engine::Viewport& viewport) {
    return rig.Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
}

// How many pixels of two frames of one size differ, and by how much at most in one channel.
std::pair<int, int> Difference(const engine::Image& a, const engine::Image& b) {
    // Alpha is left out. Pixels (10, 20, 30) and (10, 50, 25) count as one differing pixel with a
    // largest step of 30.
    int count = 0, most = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const glm::u8vec4 p = a.At(x, y), q = b.At(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            if (d > 0) ++count;
            most = std::max(most, d);
        }
    return {count, most};
}

}  // namespace

// A watched run is the day's game drawn as it was played, with its caption
// over the board in gold.
TEST(DailyDrawing, AWatchedRunShowsItsCaptionOverTheBoard) {
    const Replay replay = PlayTheDay();
    test_support::OffscreenRun run;
    CommandLine line;
    line.backend = CommandLine::Backend::Offscreen;
    std::string error;
    run.rig = PlatformRig::Create(line, error);
    ASSERT_TRUE(run.rig) << error;
    ReplayShow show(*run.rig, DayOptions(), replay, "#1 Ann, length 23", true);
    // The loop may also end by running out of steps, which is why the state is asserted again
    // below before the picture is taken.
    for (int i = 0; i < 1000 && GameManager::Instance()->gameState != GameState::Playing; ++i) ASSERT_TRUE(show.Step());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(show.Step());
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Playing);
    const engine::Image frame = Drawn(*run.rig, show.View().GetViewport());
    engine::SceneObject* caption = nullptr;
    for (engine::Transform* child : ScreenLookup::MainCanvas()->Owner().GetTransform().Children())
        if (child->Owner().Name() == "ReplayCaption") caption = &child->Owner();
    ASSERT_NE(caption, nullptr);
    // The rectangle holds its corner in x and y, its width in z and its height in w.
    const glm::vec4 r = caption->GetComponent<engine::RectTransform>()->ViewportRect();
    int gold = 0;
    for (int y = int(r.y); y < int(r.y + r.w); ++y)
        for (int x = int(r.x); x < int(r.x + r.z); ++x) {
            const glm::u8vec4 p = frame.At(x, y);
            // Gold is strong in red and green and weak in blue: (255, 200, 50) counts, while white
            // fails on its blue.
            if (p.r > 180 && p.g > 130 && p.b < 120) ++gold;
        }
    EXPECT_GT(gold, 40) << "the caption is not drawn";
}

// The ghost of a race is drawn, and drawn faint: taking it away changes the
// picture, but by less than an opaque piece would.
TEST(DailyDrawing, TheGhostOfARaceIsDrawnFaint) {
    const Replay replay = PlayTheDay();
    std::string problem;
    const std::shared_ptr<const GhostTrack> track = TraceGhost(replay, DayOptions(), problem);
    ASSERT_TRUE(track) << problem;
    test_support::OffscreenRun run;
    ASSERT_TRUE(run.Open(DayOptions()));
    run.view->SetAlwaysDraw(true);
    GameManager* manager = GameManager::Instance();
    for (int i = 0; i < 600 && manager->Frame()->CurrentWindow() != UIFramework::ScreenId::TitleWindow; ++i)
        run.session->Advance(kFrame);
    // The title window has to be open before it can be closed, and the race is started only after
    // that.
    manager->Frame()->CloseWindow(UIFramework::ScreenId::TitleWindow);
    ASSERT_TRUE(DailyGame::Instance()->PlayRace(track));
    for (int i = 0; i < 600 && manager->gameState != GameState::Playing; ++i) run.session->Advance(kFrame);
    // The live snake stands still (paused) while the ghost is shown and taken away.
    for (int i = 0; i < 20; ++i) run.session->Advance(kFrame);
    // The race has run for 20 frames by now, so the ghost has a place on its track to be shown at.
    manager->PauseGame();
    run.session->Advance(kFrame);
    // A further second lets anything set moving by the pause come to rest; otherwise it would
    // count as a difference between the two pictures.
    for (int i = 0; i < 60; ++i) run.session->Advance(kFrame);
    const engine::Image with = Drawn(*run.rig, run.view->GetViewport());
    GhostSnake* ghost = run.session->Engine().FindActiveBehaviour<GhostSnake>();
    ASSERT_NE(ghost, nullptr);
    // Without visible nodes beforehand, taking the ghost away would prove nothing.
    ASSERT_FALSE(ghost->Shown().empty());
    // Racing against no track removes the ghost, and the next frame is drawn without it.
    ghost->Race(nullptr);
    run.session->Advance(kFrame);
    const engine::Image without = Drawn(*run.rig, run.view->GetViewport());
    const auto [changed, most] = Difference(with, without);
    EXPECT_GT(changed, 100) << "the ghost is not drawn";
    // An opaque piece can change a channel by as much as 255, whereas a piece blended at half
    // strength changes it by about 128 at most.
    EXPECT_LT(most, 200) << "the ghost is drawn opaque";
    run.Close();
}
