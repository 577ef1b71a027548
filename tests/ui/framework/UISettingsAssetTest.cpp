/*
 * Feeds JSON texts and a scratch file to the settings parser and checks both the asset it returns
 * and the log lines it leaves. The fixture registers two templates, one that adds a TestWindow to
 * its root and one that adds nothing, so an entry can pass or fail the controller check. Parse
 * takes the text, the name to use in messages and the catalogue that resolves template names,
 * while Load takes a path and derives the name from it. Bad entries are dropped from a usable
 * asset, but a malformed document gives a null result.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/ui/framework/ScreenFixture.h"
#include "ui/framework/ScreenTemplateCatalogue.h"
#include "ui/framework/UISettingsAsset.h"

namespace {

using UIFramework::ScreenTemplateCatalogue;
using UIFramework::UISettingsAsset;

struct SettingsAsset : ::testing::Test {
    engine::Engine engine;
    engine::ScopedLogCapture log;
    // The catalogue hands out the address of the registered object, so both templates are declared
    // before it and, as members are destroyed in reverse order, outlive it.
    engine::Template title{"Title", [](engine::SceneObject& root) { root.AddComponent<TestWindow>(); }};
    engine::Template bare{"Bare", [](engine::SceneObject&) {}};
    ScreenTemplateCatalogue catalogue;

    SettingsAsset() {
        catalogue.Register(title);
        catalogue.Register(bare);
    }
};

TEST_F(SettingsAsset, ReadsTheScreensInOrderWithTheirTemplates) {
    auto settings = UISettingsAsset::Parse(
        R"({"screens": [{"ScreenId": "LoadingWIndow", "Template": "Title"}, {"ScreenId": "TitleWindow", "Template": "Title"}],
            "deactivateScreenObjects": false})",
        "screens", catalogue);
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->screens.size(), 2u);
    EXPECT_EQ(settings->screens[0].ScreenId, "LoadingWIndow");
    EXPECT_EQ(settings->screens[1].Template, &title);
    EXPECT_FALSE(settings->deactivateScreenObjects);
    EXPECT_TRUE(log.Sink().Lines().empty());
    // With the key left out, deactivateScreenObjects is true, so the false checked above can only
    // have come from the text.
    EXPECT_TRUE(UISettingsAsset::Parse(R"({"screens": []})", "screens", catalogue)->deactivateScreenObjects);
}

// Bare resolves but builds no controller, and Missing does not resolve at all. Both entries go and
// only HUDPanel, the second of three, is left.
TEST_F(SettingsAsset, EntriesWithoutAScreenControllerAreRemovedWithTheirNames) {
    auto settings = UISettingsAsset::Parse(R"({"screens": [{"ScreenId": "TitleWindow", "Template": "Bare"},
                                                          {"ScreenId": "HUDPanel", "Template": "Title"},
                                                          {"ScreenId": "RateUsPopup", "Template": "Missing"}]})",
                                           "screens", catalogue);
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->screens.size(), 1u);
    EXPECT_EQ(settings->screens[0].ScreenId, "HUDPanel");
    const auto& lines = log.Sink().Lines();
    ASSERT_EQ(lines.size(), 4u);
    // The unknown template is reported first although its entry is last, because names are
    // resolved before any entry is removed.
    EXPECT_EQ(lines[0].text,
              "[UISettings] screens: screen RateUsPopup names template Missing, which the template "
              "catalogue lacks");
    // This summary comes once however many entries go; one line for each removed screen follows in
    // list order.
    EXPECT_EQ(lines[1].text,
              "[UISettings] Some SceneObjects that were added to the Screen Template List didn't have "
              "ScreenControllers attached to them! Removing.");
    EXPECT_EQ(lines[2].text, "[UISettings] Removed TitleWindow from screens as it has no Screen Controller attached!");
    EXPECT_EQ(lines[3].text, "[UISettings] Removed RateUsPopup from screens as it has no Screen Controller attached!");
    // A step of zero length lets the engine advance without game time passing before the leftover
    // objects are counted.
    engine.Advance(0.0f);
    EXPECT_EQ(engine.ActiveScene().Objects().size(), 0u) << "the validation leaves nothing behind";
}

TEST_F(SettingsAsset, MalformedAssetsAreReportedAndGiveNone) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks one rule. Positions in the messages count from 1, so the entry at index 0
    // is "screen 1", and its ScreenId is added in brackets once that has been read.
    const Case cases[] = {
        {"{", "[UISettings] bad: is not valid JSON"},
        {"[]", "[UISettings] bad: must be a JSON object"},
        {R"({"screens": {}})", R"([UISettings] bad: "screens" must be a list)"},
        {R"({"screens": [], "deactivateScreenObjects": 1})", R"("deactivateScreenObjects" must be true or false)"},
        {R"({"screens": [3]})", "[UISettings] bad: screen 1 must be an object"},
        {R"({"screens": [{"Template": "Title"}]})", R"(screen 1 needs a "ScreenId" text)"},
        {R"({"screens": [{"ScreenId": "HUDPanel", "Template": 2}]})",
         R"(screen 1 (HUDPanel): "Template" must be a text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message left by an earlier case could satisfy the search below.
        log.Sink().Clear();
        EXPECT_EQ(UISettingsAsset::Parse(c.text, "bad", catalogue), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
    }
}

TEST_F(SettingsAsset, LoadsFromAFileNamedAfterIt) {
    test_support::ScratchDirectory dir;
    const std::string path = (dir.Path() / "menus.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << R"({"screens": [{"ScreenId": "TitleWindow", "Template": "Bare"}]})";
    auto settings = UISettingsAsset::Load(path, catalogue);
    ASSERT_TRUE(settings);
    // The name is the file name without directory or extension, and it also stands in the removal
    // message checked next.
    EXPECT_EQ(settings->name, "menus");
    EXPECT_TRUE(log.Contains("Removed TitleWindow from menus"));
    EXPECT_EQ(UISettingsAsset::Load((dir.Path() / "none.json").string(), catalogue), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "none.json: cannot be read"));
}

TEST_F(SettingsAsset, ATemplateNameIsRegisteredOnce) {
    engine::Template other{"Title", nullptr};
    catalogue.Register(other);
    // The first registration wins: the second is logged as an error and the pointer still leads to
    // title.
    EXPECT_EQ(catalogue.Find("Title"), &title);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Screen template Title is registered twice"));
    EXPECT_EQ(catalogue.Find("Nothing"), nullptr);
}

}  // namespace
