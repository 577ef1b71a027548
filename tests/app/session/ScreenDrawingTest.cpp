/*
 * Plays one session from the loading window to the rate-us popup and, at stops on the way, reads
 * the rendered pixels back to check that there is a picture and that a known button shows its
 * colour. Until steps the session until a screen is ready, Button and Press find and tap controls
 * through the presser, and ExpectDrawn samples the frame. The stops share that one session, so
 * their order matters: a tap opens the screen that the next wait expects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "tests/support/OffscreenRun.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "engine/storage/PreferenceStore.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;

// Every screen drawn offscreen at 540 x 960, reached the way a player does.
struct ScreenDrawing : ::testing::Test, test_support::OffscreenRun {
    // A failed Open is fatal here, so GoogleTest skips the test body, but TearDown still runs and
    // calls Close.
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
    // Advances until `done` holds and no window transition blocks input.
    template <class Done>
    void Until(Done done, const char* what) {
        // At most 3600 steps of 1/60 s, a minute of game time, so a screen that fails to appear
        // gives a failure and not a hang.
        for (int i = 0; i < 60 * 60 && !(done() && !ScreenLookup::InputBlocked()); ++i) session->Advance(kFrame);
        ASSERT_TRUE(done()) << what;
        for (int i = 0; i < 30; ++i) session->Advance(kFrame);
    }
    void UntilWindow(ScreenId id) {
        Until([&] { return GameManager::Instance()->Frame()->CurrentWindow() == id; }, UIFramework::ToString(id).c_str());
    }
    engine::Pressable* Button(ScreenId screen, const char* operation, const char* argument = "") {
        std::string error;
        engine::Pressable* button = input->Presser().Find(screen, operation, argument, error);
        EXPECT_TRUE(button) << error;
        return button;
    }
    void Press(ScreenId screen, const char* operation, const char* argument = "") {
        std::string error;
        engine::Pressable* button = Button(screen, operation, argument);
        // A null button stops the && before it is dereferenced; error is then empty, as Button has
        // already reported its own.
        ASSERT_TRUE(button && input->Presser().Tap(*button, error)) << error;
    }
    // The drawn frame is no flat picture, and the button's face shows its
    // colour where the layout put it (a little in from its left edge, clear
    // of its icon and caption).
    void ExpectDrawn(const char* what, engine::Pressable* button, glm::vec4 face) {
        ASSERT_TRUE(button) << what;
        const engine::Viewport& viewport = view->GetViewport();
        const engine::Image frame = rig->Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
        ASSERT_FALSE(frame.Empty()) << what;
        std::set<std::uint32_t> colours;
        // Steps of 9 give 60 x 107 = 6420 samples at 540 x 960, and at least 13 distinct colours
        // must turn up among them.
        for (int y = 0; y < frame.Height(); y += 9)
            for (int x = 0; x < frame.Width(); x += 9) {
                const glm::u8vec4 p = frame.At(x, y);
                colours.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        EXPECT_GT(colours.size(), 12u) << what << " looks blank";
        const glm::vec4 r = button->Owner().GetComponent<engine::RectTransform>()->ViewportRect();
        // The rectangle is x, y, width, height: a button at x = 100 and 200 wide is probed at x =
        // 116, halfway down. The tolerance of 0.12 below is about 31 of 255 levels per channel.
        const glm::u8vec4 p = frame.At(static_cast<int>(r.x + r.z * 0.08f), static_cast<int>(r.y + r.w * 0.5f));
        const glm::vec4 seen(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[c], face[c], 0.12f) << what << ": channel " << c << " of " << button->Owner().Name();
    }
};

}  // namespace

TEST_F(ScreenDrawing, EveryScreenIsDrawnWithItsMainButtonInPlace) {
    using namespace Widgets::Colours;
    for (int i = 0; i < 20; ++i) session->Advance(kFrame);
    EXPECT_EQ(GameManager::Instance()->Frame()->CurrentWindow(), ScreenId::LoadingWIndow);

    UntilWindow(ScreenId::TitleWindow);
    ExpectDrawn("title", Button(ScreenId::TitleWindow, "OnPlay"), kGreen);
    Press(ScreenId::TitleWindow, "OnPlay");
    UntilWindow(ScreenId::AreaSelectionWindow);
    ExpectDrawn("area selection", Button(ScreenId::AreaSelectionWindow, "OnBack"), kBlue);
    Press(ScreenId::AreaSelectionWindow, "OnArea", "1");
    UntilWindow(ScreenId::LevelSelectionWindow);
    ExpectDrawn("level selection", Button(ScreenId::LevelSelectionWindow, "OnLevel", "0"), kGreen);
    Press(ScreenId::LevelSelectionWindow, "OnLevel", "0");

    Until([] { return GameManager::Instance()->Frame()->IsPanelOpen(ScreenId::ControlsPanel); }, "play");
    ExpectDrawn("controls", Button(ScreenId::ControlsPanel, "OnArrow", "1"), kBlue);
    ExpectDrawn("score panel", Button(ScreenId::HUDPanel, "OnPause"), kOrange);

    // The test sends no turn during play, so the round has to end by itself within Until's limit.
    Until([] { return GameManager::Instance()->Frame()->CurrentWindow() == ScreenId::GameOverWindow; }, "game over");
    ExpectDrawn("game over", Button(ScreenId::GameOverWindow, "OnRestart"), kGreen);

    // Stored before the tap, because the popup is awaited right after it and the count has to be
    // in place by then.
    session->Preferences().SetInt("PLAYS_COUNT", 3);
    Press(ScreenId::GameOverWindow, "OnHome");
    Until([] { return GameManager::Instance()->Frame()->IsPanelOpen(ScreenId::RateUsPopup); }, "rate us");
    ExpectDrawn("rate us", Button(ScreenId::RateUsPopup, "OnNotNow"), kGrey);
}
