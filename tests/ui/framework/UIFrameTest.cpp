/*
 * Tests how a frame sets itself up from its settings and how it directs requests to the window or
 * panel layer. Some tests hand templates to BuildFrame, which has the frame clone them as the
 * construction ends, and look the clones up by name with Registered. Others build an empty frame
 * and add screens by hand afterwards. Bad input is expected to leave an error in the log and the
 * frame usable, so the tests read the log together with Current and the registry.
 */
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "tests/ui/framework/UIFixture.h"

namespace {

using UIFramework::PanelPriority;
using UIFramework::ScreenId;
using UIFramework::UIData;
using UIFramework::UISettings;

// Screen templates as content authors them.
struct UIFrameTest : UIFixture {
    engine::Template titleTemplate{"Title", [](engine::SceneObject& root) {
                                       root.AddComponent<engine::RectTransform>().Stretch();
                                       root.AddComponent<TestWindow>();
                                   }};
    engine::Template hudTemplate{"HUD", [](engine::SceneObject& root) {
                                     root.AddComponent<engine::RectTransform>().Stretch();
                                     // The priority is authored in the template because the layer
                                     // needs it on registration: it puts the clone under the
                                     // Prioritary group.
                                     root.AddComponent<TestPanel>().SetTemplateProperties(
                                         std::make_shared<UIFramework::PanelProperties>(PanelPriority::Prioritary));
                                 }};
    // Has no controller component, so the frame has nothing to register from it.
    engine::Template bareTemplate{"Bare",
                                  [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); }};

    // The entries point to templates and do not hold them, so a template must outlive the frame's
    // loading. With deactivate set to false the clones stay switched on after loading.
    static std::shared_ptr<UISettings> Settings(std::vector<UIData> screens, bool deactivate = true) {
        auto settings = std::make_shared<UISettings>();
        settings->screens = std::move(screens);
        settings->deactivateScreenObjects = deactivate;
        return settings;
    }

    template <class T>
    T* Registered(const std::string& cloneName) {
        // Stops at the first object of that name, even if it lacks the component asked for. The
        // name is the template's plus "(Clone)", as in "Title(Clone)".
        for (const auto& object : engine.ActiveScene().Objects())
            if (object->Name() == cloneName) return object->GetComponent<T>();
        return nullptr;
    }
};

TEST_F(UIFrameTest, LoadsEveryScreenOfItsSettingsAndOpensTheFirst) {
    BuildFrame(Settings({{"TitleWindow", &titleTemplate}, {"HUDPanel", &hudTemplate}}));
    auto* title = Registered<TestWindow>("Title(Clone)");
    auto* hud = Registered<TestPanel>("HUD(Clone)");
    ASSERT_TRUE(title && hud);
    EXPECT_EQ(title->Frame(), frame);
    EXPECT_EQ(hud->Frame(), frame);
    EXPECT_EQ(hud->GetTransform().Parent(), &prioritaryGroup->GetTransform());
    EXPECT_EQ(title->GetTransform().Parent(), &windowLayer->GetTransform());
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
    EXPECT_TRUE(title->IsVisible());
    // Loading a screen does not show it: just the first entry is opened, and the panel stays off
    // until something asks for it.
    EXPECT_FALSE(hud->Owner().ActiveSelf());
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// An active object is not yet a shown screen. The panel is on but was never shown, so IsVisible is
// false; the title window is opened as first entry, and because its object is already on, its
// in-transition is skipped.
TEST_F(UIFrameTest, ScreensCanStartVisibleWhenTheirObjectsAreLeftActive) {
    engine::Template animated{"Animated", [](engine::SceneObject& root) {
                                  root.AddComponent<engine::RectTransform>().Stretch();
                                  auto& window = root.AddComponent<TestWindow>();
                                  window.SetAnimIn(&root.AddComponent<ManualTransition>());
                              }};
    BuildFrame(Settings({{"TitleWindow", &animated}, {"HUDPanel", &hudTemplate}}, false));
    auto* title = Registered<TestWindow>("Animated(Clone)");
    auto* hud = Registered<TestPanel>("HUD(Clone)");
    EXPECT_TRUE(hud->Owner().ActiveSelf());
    EXPECT_FALSE(hud->IsVisible());
    EXPECT_EQ(title->Owner().GetComponent<ManualTransition>()->started, 0) << "already active, so no in-transition";
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
}

TEST_F(UIFrameTest, BadEntriesAreReportedAndTheRestStillLoads) {
    struct Case {
        const char* name;
        UIData entry;
        const char* message;
    };
    // The first name differs from the real id in one letter's case: ToString writes LoadingWIndow,
    // so ids are matched by exact spelling.
    const Case cases[] = {
        {"identifier of another spelling",
         {"LoadingWindow", &titleTemplate},
         "[UIConfig] Screen id LoadingWindow names no screen! Skipping it."},
        {"no template", {"TitleWindow", nullptr}, "[UIConfig] Screen TitleWindow has no template! Skipping it."},
        {"no controller",
         {"TitleWindow", &bareTemplate},
         "[UIConfig] Screen doesn't contain a ScreenController! Skipping TitleWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round adds another canvas to the same engine and log. Without clearing, a message
        // from an earlier round could satisfy the check; frame already points to the newest one.
        log.Sink().Clear();
        BuildFrame(Settings({c.entry, {"HUDPanel", &hudTemplate}}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_TRUE(frame->IsScreenRegistered(ScreenId::HUDPanel));
        // The failed entry was the first, and the frame does not open a later one in its place.
        EXPECT_EQ(Current(), UIFramework::NoScreen);
    }
}

// The first entry is opened as a window whatever it is. The window layer does not know the panel's
// id and logs an error, and the valid window behind it is not tried.
TEST_F(UIFrameTest, AFirstEntryThatIsAPanelOpensNoWindow) {
    BuildFrame(Settings({{"HUDPanel", &hudTemplate}, {"TitleWindow", &titleTemplate}}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[AUILayerController] Screen ID HUDPanel not registered to this layer!"));
    EXPECT_EQ(Current(), UIFramework::NoScreen);
}

TEST_F(UIFrameTest, AnEmptyListCreatesNothingAndSaysNothing) {
    BuildFrame(Settings({}));
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    EXPECT_TRUE(log.Sink().Lines().empty());
}

TEST_F(UIFrameTest, WithoutInitializeOnCreationTheOwnerSetsTheFrameUp) {
    BuildFrame(Settings({{"TitleWindow", &titleTemplate}}), true, true, false);
    EXPECT_EQ(Registered<TestWindow>("Title(Clone)"), nullptr);
    // Without layers the frame cannot take screens, so Initialize has to come before the call to
    // Window below.
    EXPECT_EQ(frame->WindowLayer(), nullptr);
    frame->Initialize();
    TestWindow& window = Window(ScreenId::TitleWindow);
    frame->OpenWindow(ScreenId::TitleWindow);
    EXPECT_TRUE(window.IsVisible());
}

TEST_F(UIFrameTest, ASecondInitializeKeepsTheLayersAndTheirSubscriptions) {
    BuildFrame();
    frame->Initialize();
    // The first set-up happened when BuildFrame ended. If a repeated one subscribed again, the
    // count would be 2 and the frame would handle each block request twice.
    EXPECT_EQ(windowLayer->RequestScreenBlock().Count(), 1u);
    ScreenId id = ScreenId::TitleWindow;
    Window(id);
    // Called with a screen already registered, since rebuilding the layers' registries would lose
    // it.
    frame->Initialize();
    EXPECT_TRUE(frame->IsScreenRegistered(id)) << "the registry was not discarded";
}

TEST_F(UIFrameTest, MissingLayersAreReportedOnceAndTheirRequestsIgnored) {
    BuildFrame(nullptr, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UI Frame] UI Frame lacks Panel Layer!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UI Frame] UI Frame lacks Window Layer!"));
    log.Sink().Clear();
    frame->OpenWindow(ScreenId::TitleWindow);
    frame->ShowPanel(ScreenId::HUDPanel);
    frame->CloseAllWindows();
    frame->CloseCurrentWindow();
    // Four requests leave three lines, so one of them passes without a message.
    EXPECT_EQ(log.Sink().Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Window request for TitleWindow ignored: UI Frame lacks Window Layer!"));
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    // The getters have to answer without a window layer too, with NoScreen and empty lists.
    EXPECT_TRUE(frame->WindowHistory().empty());
    EXPECT_TRUE(frame->WindowQueue().empty());
}

TEST_F(UIFrameTest, ScreensAreFoundWindowLayerFirst) {
    BuildFrame();
    Window(ScreenId::TitleWindow);
    // Puts the same id into both layers, so the lookups below show which layer is asked first.
    AddScreen<TestPanel>(ScreenId::TitleWindow);
    AddScreen<TestPanel>(ScreenId::HUDPanel);
    const std::type_info* type = nullptr;
    EXPECT_TRUE(frame->IsScreenRegistered(ScreenId::TitleWindow, type));
    EXPECT_EQ(*type, typeid(UIFramework::IWindowController));
    EXPECT_TRUE(frame->IsScreenRegistered(ScreenId::HUDPanel, type));
    EXPECT_EQ(*type, typeid(UIFramework::IPanelController));
    EXPECT_FALSE(frame->IsScreenRegistered(ScreenId::RateUsPopup, type));
    // The pointer still held the panel type from the lookup before, so a null here shows that a
    // failed lookup clears it.
    EXPECT_EQ(type, nullptr);

    // ShowScreen follows the same order as the lookup: the shared id opens the window, and
    // HUDPanel, unknown to the window layer, goes to the panel layer.
    frame->ShowScreen(ScreenId::TitleWindow);
    frame->ShowScreen(ScreenId::HUDPanel);
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
    EXPECT_TRUE(frame->IsPanelOpen(ScreenId::HUDPanel));
    frame->ShowScreen(ScreenId::RateUsPopup);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Tried to open Screen id RateUsPopup but it's not registered as Window or Panel!"));
}

TEST_F(UIFrameTest, WhileAWindowIsClosingItIsStillTheCurrentOne) {
    BuildFrame();
    ManualTransition* out = nullptr;
    // With just an out-transition, opening completes at once and closing waits for Finish.
    Window(ScreenId::TitleWindow, true, UIFramework::WindowPriority::ForceForeground, false, nullptr, &out);
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    frame->OpenWindow(ScreenId::TitleWindow);
    frame->CloseWindow(ScreenId::TitleWindow);
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
    // Input is blocked while the window animates out. The raycaster comes back together with the
    // change of current window, so no click lands on a window that is halfway closed.
    EXPECT_FALSE(raycaster->Enabled());
    out->Finish();
    EXPECT_EQ(Current(), UIFramework::NoScreen);
    EXPECT_TRUE(raycaster->Enabled());
}

}  // namespace
