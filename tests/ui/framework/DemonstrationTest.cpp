/*
 * Drives a small set of coloured screens through the UI frame and reads the drawn pixels back
 * after the main steps. SetUp opens an offscreen platform, registers the four templates, loads the
 * settings asset that refers to them and builds the frame. The test then alternates between calls
 * on the frame, stepping of frames for the popup's transitions, and a Draw whose image is sampled
 * at a few points. Each screen has its own flat colour, so one pixel tells which screen is on top
 * at that point.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasImage.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/ui/framework/UIFixture.h"
#include "ui/framework/ScreenTemplateCatalogue.h"
#include "ui/framework/UISettingsAsset.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"

namespace {

using UIFramework::ScreenId;
using UIFramework::WindowPriority;

const glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};
const glm::vec4 kYellow{0.95f, 0.85f, 0.1f, 1.0f};
const glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kGreen{0.1f, 0.8f, 0.2f, 1.0f};
// Canvas units at the top of the screen kept for the banner panel.
constexpr float kBand = 200.0f;

void Paint(engine::SceneObject& root, glm::vec4 colour) { root.AddComponent<engine::CanvasImage>().SetColor(colour); }

// Returns a new object on each call, so no two templates share their properties.
std::shared_ptr<UIFramework::WindowProperties> Authored(WindowPriority priority, bool popup) {
    auto props = std::make_shared<UIFramework::WindowProperties>();
    props->SetWindowQueuePriority(priority);
    props->SetIsPopup(popup);
    return props;
}

// A frame built from a settings asset with two windows, a popup and a panel,
// each a plain coloured screen, driven the way the game drives its menus and
// drawn offscreen after every step.
struct Demonstration : UIFixture {
    // Windows below the banner's band (panels are drawn under windows here);
    // the popup is a centred square that scales in and out.
    engine::Template mainTemplate{
        "DemoMain", [](engine::SceneObject& root) {
            // The inset of kBand leaves the strip at the top uncovered; the test samples it to see
            // whether the banner is there, and a full-size window would hide it.
            root.AddComponent<engine::RectTransform>().Stretch({0.0f, 0.0f, 0.0f, kBand});
            Paint(root, kBlue);
            root.AddComponent<TestWindow>().SetTemplateProperties(Authored(WindowPriority::ForceForeground, false));
        }};
    engine::Template queuedTemplate{
        "DemoQueued", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch({0.0f, 0.0f, 0.0f, kBand});
            Paint(root, kYellow);
            // Enqueue makes this window wait while another is open, unlike the two that force
            // themselves to the foreground.
            root.AddComponent<TestWindow>().SetTemplateProperties(Authored(WindowPriority::Enqueue, false));
        }};
    engine::Template popupTemplate{"DemoPopup", [](engine::SceneObject& root) {
                                       root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {600.0f, 600.0f});
                                       Paint(root, kRed);
                                       auto& window = root.AddComponent<TestWindow>();
                                       window.SetTemplateProperties(Authored(WindowPriority::ForceForeground, true));
                                       auto& in = root.AddComponent<UIFramework::Examples::ScaleScreenTransition>();
                                       auto& out = root.AddComponent<UIFramework::Examples::ScaleScreenTransition>();
                                       // Both transitions are the same component type on the same
                                       // object. This flag makes the second one the closing
                                       // animation, and the calls below tell the window which is
                                       // which.
                                       out.SetIsOutAnimation(true);
                                       window.SetAnimIn(&in);
                                       window.SetAnimOut(&out);
                                   }};
    engine::Template bannerTemplate{
        "DemoBanner", [](engine::SceneObject& root) {
            // Canvas anchors count y upwards, so 1.0 is the top edge, while At counts downwards
            // from the top of the image.
            root.AddComponent<engine::RectTransform>().Place({0.5f, 1.0f}, {1080.0f, kBand});
            Paint(root, kGreen);
            root.AddComponent<TestPanel>();
        }};

    std::unique_ptr<SdlPlatform> platform;
    // The drawer is built from the platform's renderer and fonts, so it is declared after the
    // platform and goes away before it.
    std::unique_ptr<engine::CanvasDrawer> drawer;
    engine::Viewport viewport;

    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.frameCap = 0;
        std::string error;
        platform = SdlPlatform::Create("offscreen", options, error);
        ASSERT_NE(platform, nullptr) << error;
        drawer = std::make_unique<engine::CanvasDrawer>(platform->Renderer(), &platform->Fonts());
        viewport = engine::Viewport::Letterbox(platform->Window().DrawableSize());

        UIFramework::ScreenTemplateCatalogue catalogue;
        // The templates are registered before the load, which is given this catalogue to work
        // with. They are fixture members and so outlive the local catalogue.
        for (const engine::Template* t : {&mainTemplate, &queuedTemplate, &popupTemplate, &bannerTemplate})
            catalogue.Register(*t);
        auto settings = UIFramework::UISettingsAsset::Load(
            std::string(ZORBLY_SOURCE_DIR) + "/tests/ui/framework/demo_screens.json", catalogue);
        ASSERT_TRUE(settings);
        BuildFrame(settings);
        // Black at half opacity halves whatever lies behind it: blue (0.1, 0.2, 0.9) is drawn as
        // (0.05, 0.1, 0.45). The test's expectation of blue * 0.5 depends on this value.
        darken->AddComponent<engine::CanvasImage>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    }

    void TearDown() override {
        // The drawer goes first because it was built on the platform's renderer. Resetting an
        // empty pointer does nothing, which covers a SetUp that stopped early.
        drawer.reset();
        platform.reset();
    }

    // Renders the current state into a frame cleared to black and returns the viewport's pixels.
    // It does not advance time, so animations move only through Frames.
    engine::Image Draw() {
        engine::RenderFrame frame;
        frame.camera.viewport = viewport;
        frame.clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        drawer->Collect(engine, frame);
        platform->Renderer().Draw(frame);
        return platform->Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
    }

    // The colour drawn at a fraction of the viewport (0,0 its top-left corner).
    static glm::vec3 At(const engine::Image& image, float x, float y) {
        // Scaling by size - 1 maps 1.0 to the last pixel instead of one past it. In an image 1080
        // pixels wide, 0.5 gives 539.5 and picks column 539.
        return glm::vec3(image.At(static_cast<int>(x * static_cast<float>(image.Width() - 1)),
                                  static_cast<int>(y * static_cast<float>(image.Height() - 1)))) /
               255.0f;
    }

    static ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
        // Each channel may differ by 0.03, close to 8 steps of 255, which absorbs rounding to
        // bytes but still separates the colours used here.
        if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(0.03f))))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "drawn (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r << ", "
               << expected.g << ", " << expected.b << ")";
    }
};

TEST_F(Demonstration, OpenQueuePopupCloseAndBackThroughTheHistory) {
    const glm::vec3 blue(kBlue), yellow(kYellow), red(kRed), green(kGreen);
    // The first screen of the asset is open; the others wait hidden.
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
    engine::Image image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), blue));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.02f), glm::vec3(0.0f))) << "no banner yet";

    frame->ShowPanel(ScreenId::HUDPanel);
    frame->OpenWindow(ScreenId::AreaSelectionWindow);
    // The title window is open, so a window with Enqueue priority goes into the queue and the
    // drawing stays blue.
    EXPECT_EQ(Queue(), std::vector<ScreenId>{ScreenId::AreaSelectionWindow});
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.02f), green));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), blue)) << "the queued window waits";

    // The popup forces itself to the foreground and so opens ahead of the window already queued.
    frame->OpenWindow(ScreenId::LevelSelectionWindow);
    EXPECT_FALSE(raycaster->Enabled()) << "input waits for the popup to open";
    // Enough frames for the opening animation to end; input is blocked until then.
    Frames(32);
    EXPECT_TRUE(raycaster->Enabled());
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), red));
    // The point at 0.8 lies below the popup's square, so it shows the title window through the
    // darkening layer.
    EXPECT_TRUE(Near(At(image, 0.5f, 0.8f), blue * 0.5f)) << "the window behind the popup is darkened";
    // The history lists the newest window first and includes the one that is open.
    EXPECT_EQ(History(), (std::vector<ScreenId>{ScreenId::LevelSelectionWindow, ScreenId::TitleWindow}));

    frame->CloseCurrentWindow();
    // 15 frames stop partway through the closing animation, and the 17 further down make up the
    // same 32 as for opening. Until it ends the popup remains the current window.
    Frames(15);
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), red)) << "still shrinking";
    EXPECT_EQ(Current(), ScreenId::LevelSelectionWindow);
    Frames(17);
    EXPECT_EQ(Current(), ScreenId::AreaSelectionWindow) << "the queue comes before the history";
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), yellow));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.8f), yellow)) << "no darkening once the popup is gone";

    // The yellow window has no transitions, so the close takes effect without stepping frames.
    // With the queue now empty, the frame goes back to the title window from the history.
    frame->CloseCurrentWindow();
    EXPECT_EQ(Current(), ScreenId::TitleWindow);
    // Closed windows have left the history, so going back does not return to them.
    EXPECT_EQ(History(), std::vector<ScreenId>{ScreenId::TitleWindow});
    EXPECT_TRUE(Queue().empty());
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), blue));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.02f), green)) << "panels stay through window changes";
    // Nothing may have been logged since SetUp, so a warning from any step fails the test.
    EXPECT_TRUE(log.Sink().Lines().empty());
}

}  // namespace
