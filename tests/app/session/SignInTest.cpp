// Signing in as a player meets it: the automatic attempt at start-up and the
// title's sign-in button, across restarts, on the desktop's local services.
#include <gtest/gtest.h>

#include <string>

#include "app/session/GameSession.h"
#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GPGAuth.h"
#include "services/local/PlayerProfile.h"
#include "services/local/ServiceOverlay.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/TitleWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One start of the game, on a data directory that outlives it or none.
struct Start {
    explicit Start(const test_support::ScratchDirectory* data) : session(Options(data)), presser(session.Pointers()) {}

    // Without `data`, the run keeps nothing.
    static SessionOptions Options(const test_support::ScratchDirectory* data) {
        SessionOptions options;
        if (data) options.dataDir = data->Path().string();
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.echoLog = false;
        return options;
    }
    // Until the title is shown and takes taps (the loading window's first run).
    void ToTheTitle() {
        for (int i = 0; i < 600 && !AtTheTitle(); ++i) session.Advance(kFrame);
        ASSERT_TRUE(AtTheTitle());
        Frames(2);
    }
    bool AtTheTitle() {
        UIFramework::UIFrame* frame = ScreenLookup::Frame();
        return frame && frame->CurrentWindow() == UIFramework::ScreenId::TitleWindow && !ScreenLookup::InputBlocked();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session.Advance(kFrame);
    }
    bool Prompting() const { return ServiceOverlay::Find("SignInPrompt") != nullptr; }
    void Answer(const char* button) {
        ServiceOverlay* prompt = ServiceOverlay::Find("SignInPrompt");
        ASSERT_TRUE(prompt);
        std::string error;
        ASSERT_TRUE(prompt->Press(button, "", error)) << error;
        Frames(3);
    }
    void Press(const char* operation) {
        std::string error;
        engine::Pressable* button = presser.Find(UIFramework::ScreenId::TitleWindow, operation, "", error);
        ASSERT_TRUE(button) << error;
        ASSERT_TRUE(presser.Tap(*button, error)) << error;
        Frames(3);
    }
    bool SignedIn() const { return GPGAuth::Instance() && GPGAuth::Instance()->IsAuthenticated(); }
    bool BoardsUsable() {
        auto* title = ScreenLookup::Find<TitleWindow>(UIFramework::ScreenId::TitleWindow);
        return title && title->leaderboardsButton && title->leaderboardsButton->Interactable();
    }
    // What the sign-in button's caption says, and whether the line saying
    // why the boards are off shows.
    std::string SignInCaption() {
        auto* title = ScreenLookup::Find<TitleWindow>(UIFramework::ScreenId::TitleWindow);
        return title && title->signInCaption ? title->signInCaption->GetText() : "";
    }
    bool BoardsHintShown() {
        auto* title = ScreenLookup::Find<TitleWindow>(UIFramework::ScreenId::TitleWindow);
        return title && title->boardsHint && title->boardsHint->Owner().ActiveInHierarchy();
    }

    GameSession session;
    ScreenPresser presser;
};

}  // namespace

// The start-up attempt asks a new player once, and signs a player who was
// signed in when the last run ended in again without asking.
TEST(SignIn, TheStartUpAttemptPromptsANewPlayerAndSignsAReturningOneInSilently) {
    test_support::ScratchDirectory data;
    {
        Start first(&data);
        first.ToTheTitle();
        EXPECT_FALSE(first.session.LogLines().Contains("DeveloperError"));
        ASSERT_TRUE(first.Prompting()) << "a new player is asked at start-up";
        first.Answer("SignIn");
        EXPECT_TRUE(first.SignedIn());
        EXPECT_TRUE(first.BoardsUsable());
    }
    Start again(&data);
    again.ToTheTitle();
    EXPECT_FALSE(again.Prompting());
    EXPECT_TRUE(again.SignedIn());
    EXPECT_TRUE(again.BoardsUsable());
}

// The button a player presses always asks, however often the prompt was
// turned down, in this run or an earlier one; it reads "Sign out" while
// signed in, and while the boards are off a line under them says why.
TEST(SignIn, TheTitleButtonAlwaysAsksAndSaysWhatItWillDo) {
    test_support::ScratchDirectory data;
    {
        Start run(&data);
        run.ToTheTitle();
        run.Answer("NotNow");
        EXPECT_FALSE(run.SignedIn());
        EXPECT_EQ(run.SignInCaption(), "Sign in");
        EXPECT_TRUE(run.BoardsHintShown());
        run.Press("OnGPGSignInOut");
        ASSERT_TRUE(run.Prompting()) << "the button asks after a Not now";
        run.Answer("SignIn");
        EXPECT_TRUE(run.SignedIn());
        EXPECT_EQ(run.SignInCaption(), "Sign out");
        EXPECT_FALSE(run.BoardsHintShown());
        run.Press("OnGPGSignInOut");
        EXPECT_FALSE(run.SignedIn());
        EXPECT_EQ(run.SignInCaption(), "Sign in");
        EXPECT_TRUE(run.BoardsHintShown());
    }
    Start again(&data);
    again.ToTheTitle();
    EXPECT_FALSE(again.Prompting()) << "the start-up attempt asks only once";
    again.Press("OnGPGSignInOut");
    EXPECT_TRUE(again.Prompting()) << "the button asks after a sign-out in an earlier run";
}

// A run that keeps nothing could not remember the answer: it never asks on
// its own, and the button asks.
TEST(SignIn, ARunThatKeepsNothingAsksOnlyWhenThePlayerPresses) {
    Start run(nullptr);
    run.ToTheTitle();
    EXPECT_FALSE(run.Prompting());
    run.Press("OnGPGSignInOut");
    EXPECT_TRUE(run.Prompting());
}
