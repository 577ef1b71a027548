/*
 * Exercises window and panel controllers directly, without building a frame or registering them
 * with a layer. A test makes a detached screen with Lone, calls Show, Hide or UI_Close on it or
 * destroys it, and then compares the state that results. Two records carry the order of events:
 * reports, filled by the transition callbacks, and the journal, which the screen's own hooks write
 * to. The end of an out-transition writes to both, so it can be ordered against the hooks. Lone
 * ends by clearing the journal, so a test sees just what its own calls caused.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/framework/UIFixture.h"

namespace {

using UIFramework::IUIScreenController;
using UIFramework::PanelPriority;
using UIFramework::ScreenId;
using UIFramework::WindowPriority;
using UIFramework::WindowProperties;

// Screens on their own, not registered anywhere: a controller and the
// callbacks it reports through.
struct ScreenController : UIFixture {
    std::vector<std::string> reports;

    // Passing true yields a screen whose object is on although Show never ran, so IsVisible is
    // still false. No id is assigned, which is why the hook lines in these tests carry the prefix
    // LoadingWIndow: that is what ToString gives for the id of such a screen.
    template <class T>
    T& Lone(bool active = false) {
        engine::SceneObject& object = engine.CreateObject("Screen");
        T& screen = object.AddComponent<T>();
        screen.journal = &journal;
        screen.InTransitionFinished().Add([this](IUIScreenController&) { reports.push_back("in"); });
        screen.OutTransitionFinished().Add([this](IUIScreenController&) {
            reports.push_back("out");
            journal.Add("OutTransitionFinished");
        });
        object.SetActive(active);
        // Hooks that ran while the screen was put together or activated would otherwise stand at
        // the head of the list and break the comparisons of whole journals.
        journal.lines.clear();
        return screen;
    }
};

TEST_F(ScreenController, ShowWithoutPropertiesKeepsTheTemplatesAndRunsTheHooksInOrder) {
    auto& window = Lone<MessageWindow>();
    auto authored = std::make_shared<MessageProps>("authored");
    window.SetTemplateProperties(authored);
    window.Show();
    EXPECT_EQ(window.Properties(), authored);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"LoadingWIndow.HierarchyFixOnShow", "LoadingWIndow.OnPropertiesSet"}));
    EXPECT_TRUE(window.Owner().ActiveSelf());
    EXPECT_TRUE(window.IsVisible());
    // With no in-transition set, the report arrives before Show returns, so no frame has to be
    // advanced.
    EXPECT_EQ(reports, std::vector<std::string>{"in"});
}

// WindowProperties is the base of MessageProps, so the object passed lacks the part this window
// needs. The refusal has to come before any change: no hook, no report, the old properties kept
// and the object still off.
TEST_F(ScreenController, PropertiesOfAnotherTypeAreRefusedWithBothTypesNamed) {
    auto& window = Lone<MessageWindow>();
    auto authored = window.Properties();
    window.Show(std::make_shared<WindowProperties>());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Properties passed have wrong type! (UIFramework::WindowProperties instead of MessageProps)"));
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window.Properties(), authored);
    EXPECT_FALSE(window.Owner().ActiveSelf());
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(ScreenController, ShowOnAnActiveScreenReportsAtOnceWithoutItsInTransition) {
    auto& window = Lone<TestWindow>(true);
    auto& animIn = window.Owner().AddComponent<ManualTransition>();
    window.SetAnimIn(&animIn);
    window.Show();
    EXPECT_EQ(animIn.started, 0);
    EXPECT_EQ(reports, std::vector<std::string>{"in"});
    // Visibility does not follow the active flag of the object. On this path Show sets the
    // properties and reports, yet IsVisible stays as it was.
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.propertiesSet, 1);
}

// The object's active flag and IsVisible change at different moments. Show switches the object on
// at once, but the screen counts as visible after the in-transition calls back; Hide leaves both
// on until the out-transition calls back, then clears both.
TEST_F(ScreenController, AnimatedShowAndHidePassThroughShowingAndHiding) {
    auto& window = Lone<TestWindow>();
    auto& animIn = window.Owner().AddComponent<ManualTransition>();
    auto& animOut = window.Owner().AddComponent<ManualTransition>();
    window.SetAnimIn(&animIn);
    window.SetAnimOut(&animOut);

    window.Show();
    EXPECT_TRUE(window.Owner().ActiveSelf());
    EXPECT_FALSE(window.IsVisible());
    animIn.Finish();
    EXPECT_TRUE(window.IsVisible());

    window.Hide();
    EXPECT_TRUE(window.Owner().ActiveSelf());
    EXPECT_TRUE(window.IsVisible());
    animOut.Finish();
    EXPECT_FALSE(window.Owner().ActiveSelf());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(reports, (std::vector<std::string>{"in", "out"}));
}

TEST_F(ScreenController, HideWithoutTransitionCompletesBeforeWhileHiding) {
    // Both rounds must end on the path without animation: the first calls Hide(true) with nothing
    // to play, the second has a transition but calls Hide(false).
    for (bool withAnimOut : {false, true}) {
        SCOPED_TRACE(withAnimOut ? "Hide(false) with an out-transition" : "Hide(true) without one");
        auto& window = Lone<TestWindow>(true);
        if (withAnimOut) window.SetAnimOut(&window.Owner().AddComponent<ManualTransition>());
        window.Hide(!withAnimOut);
        EXPECT_FALSE(window.Owner().ActiveSelf());
        // The completion is reported first and the hook runs after it. Code in WhileHiding
        // therefore finds the hide already done when nothing is animated.
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"OutTransitionFinished", "LoadingWIndow.WhileHiding"}));
        journal.lines.clear();
        window.Hide(false);
        EXPECT_EQ(journal.lines.front(), "OutTransitionFinished") << "an already hidden screen is hidden again";
    }
}

// One round of the copy test: whether the passed properties suppress the template, and the three
// window settings expected afterwards.
struct CopyCase {
    const char* name;
    bool suppress;
    WindowPriority expectedPriority;
    bool expectedHide;
    bool expectedPopup;
};

// The template is a popup with default priority and default hiding, while the passed object asks
// for Enqueue, no hiding and no popup. Without suppression the window ends with the template's
// three values, ForceForeground, true and true; with it, the caller's Enqueue, false and false
// stand. The message belongs to the caller in both rounds.
TEST_F(ScreenController, TemplateWindowSettingsWinUnlessTheCallerSuppressesThem) {
    const CopyCase cases[] = {
        {"template wins", false, WindowPriority::ForceForeground, true, true},
        {"caller suppresses", true, WindowPriority::Enqueue, false, false},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = Lone<MessageWindow>();
        auto authored = std::make_shared<MessageProps>();
        authored->SetIsPopup(true);
        window.SetTemplateProperties(authored);
        auto passed = std::make_shared<MessageProps>(WindowPriority::Enqueue, c.suppress);
        passed->message = "passed";
        window.Show(passed);
        EXPECT_EQ(window.Properties(), passed);
        EXPECT_EQ(window.WindowPriority(), c.expectedPriority);
        EXPECT_EQ(window.HideOnForegroundLost(), c.expectedHide);
        EXPECT_EQ(window.IsPopup(), c.expectedPopup);
        EXPECT_EQ(window.Properties()->message, "passed");
    }
}

// The first Show replaces the authored object as the window's properties, yet the second still
// ends with Enqueue. The settings must survive the change of object, or a window would lose its
// authored behaviour after being shown once.
TEST_F(ScreenController, CopiedSettingsCarryOverToLaterShows) {
    auto& window = Lone<MessageWindow>();
    auto authored = std::make_shared<MessageProps>();
    authored->SetWindowQueuePriority(WindowPriority::Enqueue);
    window.SetTemplateProperties(authored);
    window.Show(std::make_shared<MessageProps>("first"));
    window.Hide(false);
    window.Show(std::make_shared<MessageProps>("second"));
    EXPECT_EQ(window.WindowPriority(), WindowPriority::Enqueue);
}

TEST_F(ScreenController, PanelPriorityComesFromItsPropertiesOrIsNone) {
    auto& panel = Lone<TestPanel>();
    panel.SetTemplateProperties(std::make_shared<UIFramework::PanelProperties>(PanelPriority::Tutorial));
    EXPECT_EQ(panel.Priority(), PanelPriority::Tutorial);
    panel.SetTemplateProperties(nullptr);
    EXPECT_EQ(panel.Priority(), PanelPriority::None);
}

// The children start in the order window, panel, Sibling. Showing the window moves it to the end,
// which gives panel 0, Sibling 1, window 2; showing the panel then moves nothing.
TEST_F(ScreenController, WindowsComeToTheFrontOfTheirSiblingsWhenShownAndPanelsStay) {
    engine::SceneObject& parent = engine.CreateObject("Parent");
    auto& window = Lone<TestWindow>();
    auto& panel = Lone<TestPanel>();
    window.GetTransform().SetParent(&parent.GetTransform(), false);
    panel.GetTransform().SetParent(&parent.GetTransform(), false);
    Child("Sibling", parent);
    window.Show();
    panel.Show();
    EXPECT_EQ(parent.GetTransform().GetChild(2), &window.GetTransform());
    EXPECT_EQ(parent.GetTransform().GetChild(0), &panel.GetTransform());
}

TEST_F(ScreenController, CloseButtonAsksTheListeners) {
    auto& window = Lone<TestWindow>(true);
    // A request without listeners must pass harmlessly, and it is not kept for later: the count
    // reaches 1 from the second call alone.
    window.UI_Close();
    int asked = 0;
    window.CloseRequest().Add([&](IUIScreenController& screen) {
        EXPECT_EQ(&screen, static_cast<IUIScreenController*>(&window));
        ++asked;
    });
    window.UI_Close();
    EXPECT_EQ(asked, 1);
}

TEST_F(ScreenController, DestructionReportsOnceThenForgetsTheListeners) {
    auto& window = Lone<TestWindow>(true);
    int destroyed = 0;
    window.ScreenDestroyed().Add([&](IUIScreenController&) {
        ++destroyed;
        journal.Add("ScreenDestroyed");
    });
    engine.Destroy(window.Owner());
    // The engine needs a step to carry out the destruction. The reference to the window must not
    // be used after it.
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ScreenDestroyed", "LoadingWIndow.RemoveListeners"}));
    EXPECT_EQ(reports, std::vector<std::string>{}) << "deactivation by destruction is no hide";
}

}  // namespace
