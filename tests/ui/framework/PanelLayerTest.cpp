/*
 * Tests how the panel layer places, shows, hides and registers panels. Each test adds panels
 * through the fixture, drives them through the frame or the layer itself, and checks parents,
 * active flags and the log. Registration fixes a panel's place in the hierarchy, and the
 * identifier it was registered under decides which controller later requests reach. Tests that
 * need a silent log or a single line clear the sink first, so that messages from the set-up do not
 * count.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/framework/UIFixture.h"

namespace {

using UIFramework::PanelPriority;
using UIFramework::PanelProperties;
using UIFramework::ScreenId;

struct PanelLayer : UIFixture {
    void SetUp() override { BuildFrame(); }

    TestPanel& Panel(ScreenId id, PanelPriority priority) {
        // The priority goes in with the set-up callback because the tests expect the panel to have
        // its parent as soon as this returns, before any show.
        return AddScreen<TestPanel>(
            id, [priority](TestPanel& p) { p.SetTemplateProperties(std::make_shared<PanelProperties>(priority)); });
    }
};

TEST_F(PanelLayer, PanelsGoUnderTheGroupOfTheirPriorityInRegistrationOrder) {
    auto& first = Panel(ScreenId::HUDPanel, PanelPriority::Prioritary);
    auto& second = Panel(ScreenId::ControlsPanel, PanelPriority::Prioritary);
    auto& tutorial = Panel(ScreenId::RateUsPopup, PanelPriority::Tutorial);
    auto& blocker = Panel(ScreenId::TitleWindow, PanelPriority::Blocker);
    EXPECT_EQ(prioritaryGroup->GetTransform().GetChild(0), &first.GetTransform());
    EXPECT_EQ(prioritaryGroup->GetTransform().GetChild(1), &second.GetTransform());
    EXPECT_EQ(tutorial.GetTransform().Parent(), &tutorialGroup->GetTransform());
    // A priority missing from the group list is no error here: the panel stays directly under the
    // layer.
    EXPECT_EQ(blocker.GetTransform().Parent(), &panelLayer->GetTransform()) << "no group for Blocker";
    // The new properties carry another priority, yet the panel must keep both its group and its
    // child index 0, so the parent follows the priority at registration only.
    first.Show(std::make_shared<PanelProperties>(PanelPriority::Tutorial));
    EXPECT_EQ(first.GetTransform().Parent(), &prioritaryGroup->GetTransform()) << "a show does not move a panel";
    EXPECT_EQ(prioritaryGroup->GetTransform().GetChild(0), &first.GetTransform());
}

TEST_F(PanelLayer, APriorityListedTwiceKeepsItsFirstGroup) {
    engine::SceneObject& other = Child("Other", *root);
    // Both entries name Tutorial. The first one wins, and the second is logged as an error instead
    // of replacing it.
    UIFramework::PanelPriorityLayerList list({
        {PanelPriority::Tutorial, &tutorialGroup->GetTransform()},
        {PanelPriority::Tutorial, &other.GetTransform()},
    });
    EXPECT_EQ(list.ParaLayerLookup().at(PanelPriority::Tutorial).Get(), tutorialGroup);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Priority Tutorial is listed more than once"));
}

TEST_F(PanelLayer, ShowAndHideByIdentifier) {
    auto& panel = Panel(ScreenId::HUDPanel, PanelPriority::None);
    // This transition ends only when the test calls Finish, which makes the time between the start
    // of a hide and its end observable.
    auto& animOut = panel.Owner().AddComponent<ManualTransition>();
    panel.SetAnimOut(&animOut);
    frame->ShowPanel(ScreenId::HUDPanel);
    EXPECT_TRUE(frame->IsPanelOpen(ScreenId::HUDPanel));
    frame->HidePanel(ScreenId::HUDPanel);
    EXPECT_EQ(animOut.started, 1) << "panels always hide with their out-animation";
    animOut.Finish();
    EXPECT_FALSE(frame->IsPanelOpen(ScreenId::HUDPanel));
    frame->HidePanel(ScreenId::HUDPanel);
    // Hiding has no shortcut for a panel that is already closed: the out-animation starts a second
    // time.
    EXPECT_EQ(animOut.started, 2) << "a hidden panel is hidden again";
    auto props = std::make_shared<PanelProperties>(PanelPriority::Blocker);
    frame->ShowPanel(ScreenId::HUDPanel, props);
    // Shared pointers compare by address, so the panel must hold this very object and not an equal
    // copy.
    EXPECT_EQ(panel.Properties(), props);
}

TEST_F(PanelLayer, RequestsForUnknownIdentifiersAreReportedAndIgnored) {
    struct Case {
        const char* name;
        std::function<void()> request;
        const char* message;
    };
    // The two show overloads word their errors differently: only the one without properties ends
    // in "to this layer!".
    const Case cases[] = {
        {"show", [&] { panelLayer->ShowScreenById(ScreenId::HUDPanel); },
         "[AUILayerController] Screen ID HUDPanel not registered to this layer!"},
        {"show with properties",
         [&] { panelLayer->ShowScreenById(ScreenId::HUDPanel, std::make_shared<PanelProperties>()); },
         "[AUILayerController] Screen ID HUDPanel not registered!"},
        {"hide", [&] { panelLayer->HideScreenById(ScreenId::HUDPanel); },
         "[AUILayerController] Could not hide Screen ID HUDPanel as it is not registered to this layer!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case ties the single expected line to this request alone.
        log.Sink().Clear();
        c.request();
        ASSERT_EQ(log.Sink().Lines().size(), 1u);
        EXPECT_EQ(log.Sink().Lines()[0].text, c.message);
        EXPECT_EQ(log.Sink().Lines()[0].level, engine::LogLevel::Error);
    }
}

TEST_F(PanelLayer, ASecondControllerForATakenIdentifierIsRefused) {
    auto& first = Panel(ScreenId::HUDPanel, PanelPriority::None);
    auto& second = Panel(ScreenId::ControlsPanel, PanelPriority::None);
    log.Sink().Clear();
    // The second panel already holds ControlsPanel. The refused call must leave that identifier
    // alone and keep HUDPanel pointing at the first panel, which the show below proves.
    panelLayer->RegisterScreen(ScreenId::HUDPanel, second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AUILayerController] Screen controller already registered for id: HUDPanel"));
    EXPECT_EQ(second.ScreenId(), ScreenId::ControlsPanel);
    frame->ShowPanel(ScreenId::HUDPanel);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_FALSE(second.Owner().ActiveSelf());
    panelLayer->UnregisterScreen(ScreenId::TitleWindow, second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AUILayerController] Screen controller not registered for id: TitleWindow"));
}

TEST_F(PanelLayer, ADestroyedPanelFreesItsIdentifier) {
    auto& panel = Panel(ScreenId::HUDPanel, PanelPriority::None);
    engine.Destroy(panel.Owner());
    // A frame passes before the check, so the identifier need not be free straight after Destroy.
    Frames(1);
    EXPECT_FALSE(frame->IsScreenRegistered(ScreenId::HUDPanel));
    log.Sink().Clear();
    auto& again = Panel(ScreenId::HUDPanel, PanelPriority::None);
    // An empty log shows that the reused identifier was not taken for a duplicate.
    EXPECT_TRUE(log.Sink().Lines().empty());
    EXPECT_EQ(again.ScreenId(), ScreenId::HUDPanel);
}

// A controller that never ran its creation hooks dies without reporting it:
// its registration must not shadow the next controller of that identifier.
TEST_F(PanelLayer, ADeadRegistrationNeverShadowsANewController) {
    engine::SceneObject& object = engine.CreateObject("Unborn");
    // The object has to be inactive before the component is added; otherwise the creation hooks
    // would run and the case under test would not arise.
    object.SetActive(false);
    auto& unborn = object.AddComponent<TestPanel>();
    unborn.SetTemplateProperties(std::make_shared<PanelProperties>(PanelPriority::None));
    panelLayer->RegisterScreen(ScreenId::HUDPanel, unborn);
    engine.Destroy(object);
    Frames(1);
    log.Sink().Clear();
    auto& live = Panel(ScreenId::HUDPanel, PanelPriority::None);
    frame->ShowPanel(ScreenId::HUDPanel);
    EXPECT_TRUE(log.Sink().Lines().empty());
    EXPECT_TRUE(live.Owner().ActiveSelf());
    EXPECT_EQ(frame->FindScreen(ScreenId::HUDPanel), &live);
}

TEST_F(PanelLayer, HideAllWithoutAnimationDeactivatesEveryPanelShownOrNot) {
    auto& shown = Panel(ScreenId::HUDPanel, PanelPriority::None);
    auto& animOut = shown.Owner().AddComponent<ManualTransition>();
    shown.SetAnimOut(&animOut);
    auto& notShown = Panel(ScreenId::ControlsPanel, PanelPriority::None);
    // Activated behind the frame's back, this panel is caught only if hiding goes over the
    // registered panels and not just those that were shown.
    notShown.Owner().SetActive(true);
    frame->ShowPanel(ScreenId::HUDPanel);
    frame->HideAllPanels(false);
    EXPECT_FALSE(shown.Owner().ActiveSelf());
    EXPECT_FALSE(notShown.Owner().ActiveSelf());
    // The shown panel has an out-animation, so a count of 0 proves that passing false skipped it.
    EXPECT_EQ(animOut.started, 0);
}

TEST_F(PanelLayer, AWindowIdentifierIsNoOpenPanel) {
    auto& window = Window(ScreenId::TitleWindow);
    frame->OpenWindow(ScreenId::TitleWindow);
    // Without this check, the false below could simply mean that the window never opened.
    ASSERT_TRUE(window.IsVisible());
    EXPECT_FALSE(frame->IsPanelOpen(ScreenId::TitleWindow));
}

}  // namespace
