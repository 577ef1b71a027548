// What a player meets in the first minutes of a windowed run, on the
// headless platform: turns at the start of play, the back key while a
// screen moves, the focus, the way home, quitting, and what the window shows
// whenever the loop rests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/ScreenLookup.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "services/GPGLeaderboards.h"
#include "services/local/ServiceOverlay.h"
#include "tests/support/HeadlessRun.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;
using Type = engine::PlatformEventType;

// A windowed run with a player's ways of getting about.
struct Player {
    test_support::HeadlessRun run;

    UIFramework::UIFrame& Frame() { return *ScreenLookup::Frame(); }
    GameState State() { return GameManager::Instance()->gameState; }
    bool Current(ScreenId id) { return Frame().CurrentWindow() == id; }
    void ToTheTitle() {
        ASSERT_TRUE(run.PassUntil([&] { return Current(ScreenId::TitleWindow) && !ScreenLookup::InputBlocked(); }));
    }
    // From the title into a game, as the menus start one; passes until play begins.
    void IntoAGame() {
        run.session->Select(Levels::Village, LevelDifficulty::Easy);
        ASSERT_TRUE(run.session->StartGame());
        ASSERT_TRUE(run.PassUntil([&] { return State() == GameState::Playing; }));
    }
    // A mouse click in the middle of a button: down and up, with no move.
    void Click(const engine::Button& button) {
        const glm::vec4 r = button.Owner().GetComponent<engine::RectTransform>()->ViewportRect();
        const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        run.rig.window.Push(engine::PlatformEvent::Pointer(Type::PointerDown, 0, centre));
        run.rig.window.Push(engine::PlatformEvent::Pointer(Type::PointerUp, 0, centre));
    }
    void PressOn(ScreenId screen, const char* operation) {
        std::string error;
        engine::Pressable* button = run.input->Presser().Find(screen, operation, "", error);
        ASSERT_TRUE(button) << error;
        ASSERT_TRUE(run.input->Presser().Tap(*button, error)) << error;
    }
    // Passes once (an event waits), then until the loop rests or two
    // seconds went by.
    void Settle() {
        run.Pass();
        run.PassUntil([&] { return run.loop->Resting(); }, 120);
    }
    void ClickOverlay(const char* overlay, const char* button) {
        ServiceOverlay* open = ServiceOverlay::Find(overlay);
        ASSERT_TRUE(open) << overlay;
        engine::Button* shown = open->ShownButton(button, "");
        ASSERT_TRUE(shown) << overlay << "." << button;
        Click(*shown);
    }
};

}  // namespace

// Keys and a controller's D-pad steer from the first frame of play, while
// the loading window still fades out and taps are still held off.
TEST(FirstMinutes, TurnsReachTheSnakeFromTheFirstFrameOfPlay) {
    Player player;
    auto& run = player.run;
    const engine::PlatformEvent turns[] = {
        engine::PlatformEvent::KeyDown(engine::Key::Left),
        engine::PlatformEvent::Button(Type::ControllerButtonDown, 0, engine::ControllerButton::DPadUp),
    };
    player.ToTheTitle();
    player.IntoAGame();
    ASSERT_TRUE(ScreenLookup::InputBlocked()) << "the loading window is still going";
    int arrows = 0;
    GameManager::Instance()->ArrowPressedEvent.Add([&arrows](std::int32_t) { ++arrows; });
    for (const engine::PlatformEvent& turn : turns) {
        const int before = arrows;
        run.rig.window.Push(turn);
        run.Pass();
        EXPECT_EQ(arrows, before + 1) << "turn " << &turn - turns;
    }
}

// While a screen comes in or goes, the back key does not quit; on a popup
// that is coming in it dismisses the popup.
TEST(FirstMinutes, TheBackKeyNeverQuitsWhileAScreenMoves) {
    Player player;
    auto& run = player.run;
    ASSERT_TRUE(run.PassUntil([&] { return player.Current(ScreenId::TitleWindow); }));
    ASSERT_TRUE(ScreenLookup::InputBlocked()) << "the title is fading in";
    run.Press(engine::Key::Escape);
    run.Passes(2);
    ASSERT_FALSE(run.session->Engine().HasQuit()) << "Escape during the title's fade in";

    player.ToTheTitle();
    run.session->Preferences().SetInt(Tags::PLAYS_COUNT_PREF, 3);
    player.Frame().ShowPanel(ScreenId::RateUsPopup);
    run.Pass();
    ASSERT_FALSE(player.Frame().IsPanelOpen(ScreenId::RateUsPopup)) << "the popup is still coming in";
    run.Press(engine::Key::Escape);
    run.Passes(60);
    EXPECT_FALSE(run.session->Engine().HasQuit()) << "Escape while the popup comes in";
    EXPECT_FALSE(player.Frame().IsPanelOpen(ScreenId::RateUsPopup));
}

// A game that begins while the window has no focus begins paused, as one
// that loses the focus pauses; one that got the focus back plays.
TEST(FirstMinutes, AGameThatBeginsWithoutTheFocusIsPaused) {
    struct Case {
        bool focusBack;
        GameState expected;
    };
    for (const Case c : {Case{false, GameState::Paused}, Case{true, GameState::Playing}}) {
        Player player;
        auto& run = player.run;
        player.ToTheTitle();
        run.session->Select(Levels::Village, LevelDifficulty::Easy);
        ASSERT_TRUE(run.session->StartGame());
        run.Passes(10);
        run.rig.window.Push(engine::PlatformEvent::Simple(Type::FocusLost));
        if (c.focusBack) run.rig.window.Push(engine::PlatformEvent::Simple(Type::FocusGained));
        ASSERT_TRUE(run.PassUntil([&] { return player.State() != GameState::MainMenu; }));
        run.Passes(2);
        EXPECT_EQ(player.State(), c.expected) << (c.focusBack ? "focus back" : "no focus");
    }
}

// Whenever the loop rests, the window shows what the game holds now: a
// frame drawn from the state at that moment would show nothing new. Checked
// after every pass of a played session whose overlays and windows close by
// mouse clicks.
TEST(FirstMinutes, AtRestTheWindowShowsTheGameAsItIsNow) {
    Player player;
    auto& run = player.run;
    std::vector<std::string> stale;
    std::string step = "start-up";
    run.afterPass = [&] {
        if (!run.loop->Resting()) return;
        run.view->Draw();
        if (run.view->DrewLastFrame()) stale.push_back(step);
    };
    player.ToTheTitle();
    if (ServiceOverlay::Find("SignInPrompt")) {
        step = "the sign-in prompt turned down";
        player.Settle();
        player.ClickOverlay("SignInPrompt", "NotNow");
        player.Settle();
    }
    step = "the leaderboards closed";
    GPGLeaderboards::Instance()->ShowLeaderboardUI();
    player.Settle();
    player.ClickOverlay("Leaderboards", "Close");
    player.Settle();
    EXPECT_EQ(ServiceOverlay::Find("Leaderboards"), nullptr);

    step = "a game paused and resumed";
    player.IntoAGame();
    run.Passes(40);
    run.Press(engine::Key::P);
    player.Settle();
    EXPECT_EQ(player.State(), GameState::Paused);
    run.Press(engine::Key::P);
    step = "a game played to its end";
    ASSERT_TRUE(run.PassUntil([&] { return player.Current(ScreenId::GameOverWindow) && !ScreenLookup::InputBlocked(); },
                              3000));
    step = "the share sheet cancelled";
    player.Settle();
    player.PressOn(ScreenId::GameOverWindow, "OnShare");
    ASSERT_TRUE(run.PassUntil([&] { return ServiceOverlay::Find("ShareSheet") != nullptr; }));
    player.Settle();
    player.ClickOverlay("ShareSheet", "Cancel");
    player.Settle();
    EXPECT_EQ(player.State(), GameState::GameOver) << "the click on Cancel reached nothing under the sheet";

    step = "home";
    player.PressOn(ScreenId::GameOverWindow, "OnHome");
    ASSERT_TRUE(run.PassUntil([&] { return player.Current(ScreenId::TitleWindow) && !ScreenLookup::InputBlocked(); }));
    player.Settle();
    EXPECT_TRUE(stale.empty()) << "stale at rest after " << stale.front();
}

// Home holds the loading window, fully shown, for the unload and one second
// more before the title comes.
TEST(FirstMinutes, HomeShowsTheLoadingWindowForASecond) {
    Player player;
    auto& run = player.run;
    player.ToTheTitle();
    player.IntoAGame();
    ASSERT_TRUE(run.PassUntil([&] { return player.Current(ScreenId::GameOverWindow) && !ScreenLookup::InputBlocked(); },
                              3000));
    player.PressOn(ScreenId::GameOverWindow, "OnHome");
    UIFramework::IUIScreenController* loading = ScreenLookup::Find(ScreenId::LoadingWIndow);
    ASSERT_TRUE(loading);
    ASSERT_TRUE(run.PassUntil([&] { return loading->IsVisible(); }));
    const double shown = run.session->Engine().GetTime().unscaledTime;
    ASSERT_TRUE(run.PassUntil([&] { return player.Current(ScreenId::TitleWindow); }));
    EXPECT_GE(run.session->Engine().GetTime().unscaledTime - shown, 1.0);
}

// Escape on the title quits, and quitting says nothing on the console.
TEST(FirstMinutes, QuittingIsSilent) {
    engine::ScopedLogCapture log;
    Player player;
    auto& run = player.run;
    player.ToTheTitle();
    run.Press(engine::Key::Escape);
    // The windowed game stops passing once the engine has quit.
    EXPECT_TRUE(run.PassUntil([&] { return run.session->Engine().HasQuit(); }, 5));
    std::string problems;
    for (const auto& line : log.Sink().Lines())
        if (line.level != engine::LogLevel::Info) problems += line.text + "\n";
    EXPECT_EQ(problems, "");
}

// The keyboard's highlight visits only buttons a player can see: never the
// toggles of the folded settings panel.
TEST(FirstMinutes, TheHighlightVisitsOnlyButtonsOnShow) {
    Player player;
    auto& run = player.run;
    player.ToTheTitle();
    if (ServiceOverlay::Find("SignInPrompt")) {
        run.Press(engine::Key::Escape);
        ASSERT_TRUE(run.PassUntil([] { return ServiceOverlay::Find("SignInPrompt") == nullptr; }));
    }
    using engine::Key;
    const Key keys[] = {Key::Down, Key::Down, Key::Down, Key::Left, Key::Left, Key::Left, Key::Left, Key::Up,
                        Key::Up,   Key::Right, Key::Up,  Key::Down, Key::Right, Key::Right, Key::Right, Key::Up};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        run.Press(keys[i]);
        run.Pass();
        const engine::Pressable* lit = run.input->Navigator().Highlighted();
        ASSERT_TRUE(lit);
        const engine::CanvasRect drawn = lit->Owner().GetComponent<engine::RectTransform>()->DrawnRect();
        EXPECT_GT(drawn.size.x * drawn.size.y, 1.0f) << lit->Owner().Name() << " lit, after key " << i;
    }
}
