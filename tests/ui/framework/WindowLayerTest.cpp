/*
 * Drives windows through the UI frame and checks which one is current, what waits in the queue,
 * what the history holds and whether input is blocked. Opening a window shows it or queues it by
 * its priority, and closing the current one brings up the next from the queue or, if that is
 * empty, from the history. Windows without transitions finish inside the call, while scaled ones
 * need frames to pass, which opens the gap that several tests probe. The order of opens, closes
 * and frames is therefore part of each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/framework/UIFixture.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"

namespace {

using UIFramework::ScreenId;
using UIFramework::WindowPriority;
using UIFramework::Examples::ScaleScreenTransition;

constexpr ScreenId kTitle = ScreenId::TitleWindow;
constexpr ScreenId kArea = ScreenId::AreaSelectionWindow;
constexpr ScreenId kLevel = ScreenId::LevelSelectionWindow;
constexpr ScreenId kOver = ScreenId::GameOverWindow;
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the layer's block and unblock requests in the order they arrive, so a test can see a pair
// that begins and ends within one call, which the raycaster's final state would hide.
struct WindowLayer : UIFixture {
    std::vector<std::string> requests;

    void SetUp() override {
        // The frame has to be built first, as the handlers below attach to the layer it provides.
        BuildFrame();
        windowLayer->RequestScreenBlock().Add([this] { requests.push_back("block"); });
        windowLayer->RequestScreenUnblock().Add([this] { requests.push_back("unblock"); });
    }

    // A window that shows and hides with the stock scale transition (0.5 s each).
    TestWindow& ScaledWindow(ScreenId id, WindowPriority priority = WindowPriority::ForceForeground) {
        TestWindow& window = Window(id, true, priority);
        auto& in = window.Owner().AddComponent<ScaleScreenTransition>();
        auto& out = window.Owner().AddComponent<ScaleScreenTransition>();
        // Both transitions are the same component type on one object; this flag is what makes the
        // second one shrink.
        out.SetIsOutAnimation(true);
        window.SetAnimIn(&in);
        window.SetAnimOut(&out);
        return window;
    }

    // Blocking works by switching the raycaster off, so its enabled state is the inverse of the
    // block.
    bool InputBlocked() const { return !raycaster->Enabled(); }
};

TEST_F(WindowLayer, TheFirstWindowIsShownAtOnceWhateverItsPriority) {
    for (WindowPriority priority : {WindowPriority::ForceForeground, WindowPriority::Enqueue}) {
        // A new frame for each priority means that nothing is open or queued when the window is
        // requested; Enqueue only waits if there is something to wait for.
        BuildFrame();
        TestWindow& window = Window(kTitle, true, priority);
        frame->OpenWindow(kTitle);
        EXPECT_TRUE(window.IsVisible());
        EXPECT_EQ(Current(), kTitle);
        EXPECT_EQ(History(), std::vector<ScreenId>{kTitle});
    }
}

// The title does not hide when it loses the foreground, and the area is forced in front of it. The
// level window then has to queue behind the open area.
TEST_F(WindowLayer, AQueuedWindowWaitsForTheCloseAndComesBeforeTheHistory) {
    Window(kTitle, false);
    Window(kArea);
    TestWindow& level = Window(kLevel, true, WindowPriority::Enqueue);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    frame->OpenWindow(kLevel);
    EXPECT_EQ(Queue(), std::vector<ScreenId>{kLevel});
    EXPECT_FALSE(level.Owner().ActiveSelf());
    // The history lists the newest first, and a queued window is not in it until it is shown.
    EXPECT_EQ(History(), (std::vector<ScreenId>{kArea, kTitle}));

    // Both the queued level and the older title could come next. The queue is asked first, so the
    // title stays in the history below the level.
    frame->CloseWindow(kArea);
    EXPECT_EQ(Current(), kLevel);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(History(), (std::vector<ScreenId>{kLevel, kTitle}));
}

TEST_F(WindowLayer, AWindowQueuedAfterHideAllWaitsForTheNextClose) {
    Window(kTitle);
    TestWindow& area = Window(kArea, true, WindowPriority::Enqueue);
    TestWindow& level = Window(kLevel, true, WindowPriority::Enqueue);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    // This clears the current window and the history but keeps the queue, where the area still
    // waits.
    frame->CloseAllWindows();
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    EXPECT_TRUE(History().empty());
    // No window is open, yet the level is not shown at once: a queue that already holds something
    // makes it line up behind the area.
    frame->OpenWindow(kLevel);
    EXPECT_EQ(Queue(), (std::vector<ScreenId>{kArea, kLevel}));
    EXPECT_FALSE(area.Owner().ActiveSelf());
    EXPECT_FALSE(level.Owner().ActiveSelf());

    // The title is forced to the foreground and passes the waiting queue. Only its close sets the
    // queue moving, and one entry is taken from the front.
    frame->OpenWindow(kTitle);
    frame->CloseWindow(kTitle);
    EXPECT_EQ(Current(), kArea);
    EXPECT_EQ(Queue(), std::vector<ScreenId>{kLevel});
}

TEST_F(WindowLayer, AForegroundWindowHidesTheCurrentOneOnlyWhenItHidesOnForegroundLostAndTheNewOneIsNoPopup) {
    struct Case {
        const char* name;
        bool hideOnForegroundLost;
        bool newIsPopup;
        bool currentStaysActive;
    };
    // Hiding needs both conditions: the current window's flag is set and the new one is no popup.
    // The last case has the flag set but a popup on top, so the title stays active.
    const Case cases[] = {
        {"hides", true, false, false},
        {"keeps itself", false, false, true},
        {"under a popup", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFrame();
        TestWindow& title = Window(kTitle, c.hideOnForegroundLost);
        Window(kArea, true, WindowPriority::ForceForeground, c.newIsPopup);
        frame->OpenWindow(kTitle);
        frame->OpenWindow(kArea);
        EXPECT_EQ(title.Owner().ActiveSelf(), c.currentStaysActive);
        EXPECT_EQ(Current(), kArea);
        EXPECT_EQ(History(), (std::vector<ScreenId>{kArea, kTitle}));
    }
}

// The layer decides how to treat the current window before it hands over the new properties. The
// area held non-popup properties at that moment, so the title is hidden and the overlay stays off,
// although IsPopup is true afterwards.
TEST_F(WindowLayer, PopupIsReadFromThePropertiesTheWindowHeldBeforeThisShow) {
    TestWindow& title = Window(kTitle);
    TestWindow& area = Window(kArea);
    frame->OpenWindow(kTitle);
    auto popup = std::make_shared<UIFramework::WindowProperties>(true);
    popup->SetIsPopup(true);
    frame->OpenWindow(kArea, popup);
    EXPECT_TRUE(area.IsPopup()) << "the new properties are in place";
    EXPECT_FALSE(title.Owner().ActiveSelf()) << "hidden as if for a window";
    EXPECT_FALSE(darken->ActiveSelf());
}

TEST_F(WindowLayer, ClosingTheOnlyWindowLeavesNoCurrentWindow) {
    Window(kTitle);
    frame->OpenWindow(kTitle);
    frame->CloseCurrentWindow();
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    EXPECT_TRUE(History().empty());
    // The log is emptied so that the check below covers the second call alone. Closing the current
    // window when there is none is silent, whereas naming a window that is not open logs an error.
    log.Sink().Clear();
    frame->CloseCurrentWindow();
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// The close starts a shrink of 0.5 s and the open arrives before it ends. A forced area becomes
// current at once and is shown again from the history when the close completes, which makes two
// shows. A queued area waits for the title, still current, and is shown once.
TEST_F(WindowLayer, CloseThenOpenWhileTheClosedWindowStillShrinks) {
    struct Case {
        WindowPriority priority;
        int showsOfTheNewWindow;
    };
    for (const Case c : {Case{WindowPriority::ForceForeground, 2}, Case{WindowPriority::Enqueue, 1}}) {
        SCOPED_TRACE(c.priority == WindowPriority::Enqueue ? "Enqueue" : "ForceForeground");
        BuildFrame();
        TestWindow& title = ScaledWindow(kTitle);
        TestWindow& area = Window(kArea, true, c.priority);
        frame->OpenWindow(kTitle);
        // 40 frames at 60 a second are about 0.67 s, enough for the 0.5 s transition to end.
        Frames(40);
        ASSERT_TRUE(title.IsVisible());

        frame->CloseWindow(kTitle);
        frame->OpenWindow(kArea);
        EXPECT_EQ(Current(), c.priority == WindowPriority::Enqueue ? kTitle : kArea);
        EXPECT_TRUE(title.Owner().ActiveSelf()) << "still shrinking";
        Frames(40);
        EXPECT_FALSE(title.Owner().ActiveSelf());
        EXPECT_EQ(Current(), kArea);
        EXPECT_TRUE(area.IsVisible());
        EXPECT_EQ(area.propertiesSet, c.showsOfTheNewWindow);
        // Even after two shows the forced area has a single history entry, so bringing a window
        // back does not add another.
        EXPECT_EQ(History(), std::vector<ScreenId>{kArea});
        EXPECT_FALSE(InputBlocked());
    }
}

TEST_F(WindowLayer, PopupsDarkenWhatIsBehindThemUntilTheLastOneCloses) {
    TestWindow& title = Window(kTitle);
    TestWindow& first = Window(kArea, true, WindowPriority::ForceForeground, true);
    TestWindow& second = Window(kLevel, true, WindowPriority::ForceForeground, true);
    // Popups are moved under the para layer when they are registered, before any of them is
    // opened; ordinary windows stay under the window layer.
    EXPECT_EQ(first.GetTransform().Parent(), &paraLayer->GetTransform());
    EXPECT_EQ(title.GetTransform().Parent(), &windowLayer->GetTransform());

    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    frame->OpenWindow(kLevel);
    // The overlay is placed directly before the newest popup, so the first popup now lies behind
    // it along with the title.
    const auto& children = paraLayer->GetTransform().Children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], &first.GetTransform());
    EXPECT_EQ(children[1], &darken->GetTransform());
    EXPECT_EQ(children[2], &second.GetTransform());
    EXPECT_TRUE(darken->ActiveSelf());
    EXPECT_TRUE(title.Owner().ActiveSelf()) << "a popup does not hide the window behind it";

    frame->CloseWindow(kLevel);
    // One popup is still active, so the overlay has to stay.
    EXPECT_TRUE(darken->ActiveSelf());
    EXPECT_EQ(Current(), kArea);
    EXPECT_EQ(first.propertiesSet, 2) << "brought back through the history";

    frame->CloseWindow(kArea);
    EXPECT_FALSE(darken->ActiveSelf());
    EXPECT_EQ(Current(), kTitle);
    // The title was active the whole time, yet returning to it still counts as a show and sets its
    // properties again.
    EXPECT_EQ(title.propertiesSet, 2);
}

TEST_F(WindowLayer, CloseAllWindowsWithoutAnimationClearsEverythingButTheQueue) {
    TestWindow& title = ScaledWindow(kTitle);
    TestWindow& popup = Window(kArea, true, WindowPriority::ForceForeground, true);
    Window(kLevel, true, WindowPriority::Enqueue);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    frame->OpenWindow(kLevel);
    // False skips the 0.5 s shrink, so the title is inactive as soon as the call returns. Unlike a
    // single close, this does not bring up the queued level.
    frame->CloseAllWindows(false);
    EXPECT_FALSE(title.Owner().ActiveSelf());
    EXPECT_FALSE(popup.Owner().ActiveSelf());
    EXPECT_FALSE(darken->ActiveSelf());
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Queue(), std::vector<ScreenId>{kLevel});
    EXPECT_EQ(Current(), UIFramework::NoScreen);
}

TEST_F(WindowLayer, InputIsBlockedWhileAWindowTransitionRuns) {
    ScaledWindow(kTitle);
    frame->OpenWindow(kTitle);
    EXPECT_TRUE(InputBlocked());
    // 29 frames are about 0.483 s, just short of the 0.5 s transition; two more make about 0.517 s
    // and the block is lifted.
    Frames(29);
    EXPECT_TRUE(InputBlocked()) << "0.48 s in";
    Frames(2);
    EXPECT_FALSE(InputBlocked());

    frame->CloseWindow(kTitle);
    EXPECT_TRUE(InputBlocked());
    Frames(31);
    EXPECT_FALSE(InputBlocked());
}

TEST_F(WindowLayer, WithoutTransitionsBlockAndUnblockComeInTheSameCall) {
    Window(kTitle);
    frame->OpenWindow(kTitle);
    EXPECT_EQ(requests, (std::vector<std::string>{"block", "unblock"}));
    EXPECT_FALSE(InputBlocked());
}

TEST_F(WindowLayer, AWindowThatRefusesItsPropertiesLeavesTheLayerAsItWas) {
    Window(kTitle);
    MessageWindow& over = AddScreen<MessageWindow>(kOver);
    frame->OpenWindow(kTitle);
    // The title's own opening has already recorded a block and an unblock, which would spoil the
    // check for an empty list below.
    requests.clear();
    // MessageWindow does not accept plain WindowProperties. The refusal has to come before the
    // layer touches the title, the history or the block.
    frame->OpenWindow(kOver, std::make_shared<UIFramework::WindowProperties>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Properties passed have wrong type!"));
    EXPECT_EQ(Current(), kTitle);
    EXPECT_EQ(History(), std::vector<ScreenId>{kTitle});
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(over.Owner().ActiveSelf());
}

TEST_F(WindowLayer, ASecondCloseWhileTheHideRunsIsIgnored) {
    Window(kTitle);
    Window(kArea);
    TestWindow& level = ScaledWindow(kLevel);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    frame->OpenWindow(kLevel);
    // 31 frames let the level finish growing, so the closes below meet only the hide.
    Frames(31);
    frame->CloseWindow(kLevel);
    // The first close has already taken the level out of the history, while the window is still
    // shrinking. If the second were carried out as well, another entry would go and another close
    // handler would be added.
    frame->CloseWindow(kLevel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "while it is already closing! Ignoring request."));
    EXPECT_EQ(History(), (std::vector<ScreenId>{kArea, kTitle}));
    EXPECT_EQ(level.OutTransitionFinished().Count(), 2u) << "the layer's own handler and one close handler";
    Frames(31);
    EXPECT_EQ(Current(), kArea);
    // The area was second in the history and is now current without being entered twice.
    EXPECT_EQ(History(), (std::vector<ScreenId>{kArea, kTitle}));
}

TEST_F(WindowLayer, ADestroyedWindowLeavesTheQueueTheHistoryAndTheBlock) {
    Window(kTitle);
    TestWindow& area = ScaledWindow(kArea);
    TestWindow& level = Window(kLevel, true, WindowPriority::Enqueue);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    frame->OpenWindow(kLevel);
    ASSERT_TRUE(InputBlocked()) << "the area window is still growing";
    // The area holds a block for its running transition and the level sits in the queue.
    // Destroying them must release both, as the transition can no longer finish and end the block
    // itself.
    engine.Destroy(area.Owner());
    engine.Destroy(level.Owner());
    Frames(1);
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    // Only the destroyed area's entry goes. The title is not reopened, so the history can hold a
    // window while none is current.
    EXPECT_EQ(History(), std::vector<ScreenId>{kTitle});
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(InputBlocked());
}

TEST_F(WindowLayer, OnlyTheCurrentWindowCanBeClosed) {
    Window(kTitle);
    Window(kArea);
    // Being registered is not enough: nothing is open yet, so the request is refused and the
    // message names the current window as null.
    frame->CloseWindow(kTitle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[WindowUILayer] Hide requested on WindowId TitleWindow but that's not the currently open "
                             "one (current is null)! Ignoring request."));
    frame->OpenWindow(kArea);
    frame->CloseWindow(kTitle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not the currently open one (AreaSelectionWindow)!"));
    EXPECT_EQ(Current(), kArea);
}

TEST_F(WindowLayer, ShowingTheCurrentWindowAgainWarnsAndDuplicatesItsHistory) {
    Window(kTitle);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kTitle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[WindowUILayer] The requested WindowId (TitleWindow) is already open! This will add a "
                             "duplicate to the history"));
    // An entry stands for a show and not for a window, so the same id can appear twice in a row.
    EXPECT_EQ(History(), (std::vector<ScreenId>{kTitle, kTitle}));
}

TEST_F(WindowLayer, AWindowClosesItselfThroughItsCloseButton) {
    Window(kTitle);
    TestWindow& area = Window(kArea);
    frame->OpenWindow(kTitle);
    frame->OpenWindow(kArea);
    // The window's own close request reaches the layer, and with no transitions the title is back
    // before the call returns.
    area.UI_Close();
    EXPECT_EQ(Current(), kTitle);
    EXPECT_FALSE(area.Owner().ActiveSelf());
}

}  // namespace
