/*
 * Opens service overlays over the running game and checks them in two ways: by pixels and by
 * pointer input. The parameterised test takes a frame before and after opening an overlay, finds
 * the overlay's root object by name and its button by click operation, then compares one pixel of
 * the button with the expected colour and counts how much of the picture changed. The plain test
 * sends a tap through CanvasInput and checks that the prompt's callback gets the answer. Both need
 * a frame advanced after opening before they use the button's rectangle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/RectTransform.h"
#include "services/local/AdvertOverlay.h"
#include "services/local/LeaderboardOverlay.h"
#include "services/local/LocalLeaderboardStore.h"
#include "services/local/NoticeOverlay.h"
#include "services/local/OverlayWidgets.h"
#include "services/local/ShareSheetOverlay.h"
#include "services/local/SignInPromptOverlay.h"
#include "tests/support/OffscreenRun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One row of the table below. The name does double duty: it is matched against the overlay's root
// object and becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts in test names.
struct OverlayCase {
    const char* name;
    const char* button;  // the overlay's main button, highlighted when it opens
    glm::vec4 colour;    // how that button is drawn
    std::function<void(engine::Engine&)> open;
};

// GoogleTest finds this through the type's namespace when it prints a parameter; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

// Depth-first search that tries the object itself before its children and returns the first one
// with a click binding for the operation, or null if the subtree has none.
engine::SceneObject* FindButton(engine::SceneObject& object, const std::string& operation) {
    if (auto* button = object.GetComponent<engine::Button>())
        for (const auto& binding : button->OnClick())
            if (binding.operation == operation) return &object;
    for (engine::Transform* child : object.GetTransform().Children())
        if (engine::SceneObject* found = FindButton(child->Owner(), operation)) return found;
    return nullptr;
}

// The main scene drawn offscreen in a 540 x 960 window, with one service
// overlay opened over it.
struct OverlayDrawn : ::testing::TestWithParam<OverlayCase>, test_support::OffscreenRun {
    void SetUp() override {
        SessionOptions options = Options();
        options.servicesConfig = std::string(ZORBLY_SOURCE_DIR) + "/assets/services/services.json";
        ASSERT_TRUE(Open(options));
        session->Advance(kFrame);
    }
    void TearDown() override { Close(); }
    // Advances before reading, so whatever was opened since the last call is in the image. Two
    // calls in a row are therefore one game frame apart.
    engine::Image Frame() {
        session->Advance(kFrame);
        const engine::Viewport& viewport = view->GetViewport();
        return rig->Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
    }
};

// Static, so the store is still there when the overlay is drawn, after the lambda that opened it
// has returned.
LocalLeaderboardStore& EmptyStore() {
    static LocalLeaderboardStore store{std::filesystem::path()};
    return store;
}

// A button's colour under the keyboard highlight's white veil.
glm::vec4 Highlighted(glm::vec4 colour) { return glm::mix(colour, glm::vec4(1.0f), OverlayWidgets::kHighlightVeil); }

// Defined ahead of the table, whose Advert row blends it nine tenths towards a dark tone: red
// becomes 0.55 * 0.1 + 0.1 * 0.9 = 0.145, before the highlight's veil is added.
const glm::vec4 kAdvertSky{0.55f, 0.8f, 0.98f, 1.0f};

const OverlayCase kOverlays[] = {
    {"SignInPrompt", "SignInPrompt.SignIn", Highlighted(OverlayWidgets::kAccent),
     [](engine::Engine& e) { SignInPromptOverlay::Open(e, "Ann", [](bool) {}); }},
    {"ShareSheet", "ShareSheet.Copy", Highlighted(OverlayWidgets::kAccent),
     [](engine::Engine& e) { ShareSheetOverlay::Open(e, {"", "Share your high score", "Your score"}, {}); }},
    {"Leaderboards", "Leaderboards.Close", Highlighted(OverlayWidgets::kAccent),
     [](engine::Engine& e) { LeaderboardOverlay::Open(e, EmptyStore(), "Ann"); }},
    {"Advert", "Advert.Close", Highlighted(glm::mix(kAdvertSky, glm::vec4(0.1f, 0.12f, 0.18f, 1.0f), 0.9f)),
     [](engine::Engine& e) { AdvertOverlay::Open(e, 1, true, {}); }},
    {"Notice", "Notice.Close", Highlighted(OverlayWidgets::kAccent),
     [](engine::Engine& e) {
         NoticeOverlay::Open(e, "Cannot open the link", "Nothing on this computer opens web links.",
                             "https://store.zorbly.org/store/apps/details?id=org.zorbly.snake");
     }},
};

}  // namespace

TEST_P(OverlayDrawn, OverTheGameWithItsMainButtonWhereTheLayoutPutsIt) {
    const OverlayCase& c = GetParam();
    const engine::Image before = Frame();
    c.open(session->Engine());
    const engine::Image after = Frame();
    ASSERT_EQ(before.Width(), after.Width());

    // Overlays are looked up among parentless objects in all scenes, so a child that happens to
    // share the name is passed over.
    engine::SceneObject* root = nullptr;
    for (const auto& scene : session->Engine().Scenes())
        for (const auto& object : scene->Objects())
            if (object->Name() == c.name && !object->GetTransform().Parent()) root = object.get();
    ASSERT_TRUE(root);
    engine::SceneObject* button = FindButton(*root, c.button);
    ASSERT_TRUE(button);
    const glm::vec4 rect = button->GetComponent<engine::RectTransform>()->ViewportRect();
    // A point inside the button but off its centred label.
    const int x = static_cast<int>(rect.x + rect.z * 0.06f), y = static_cast<int>(rect.y + rect.w * 0.5f);
    const glm::u8vec4 pixel = after.At(x, y);
    // Colours are kept as 0 to 1 and pixels as 0 to 255, hence the scaling; the margin of 40 is
    // about 0.16 of the full range.
    const glm::vec4 expected = c.colour * 255.0f;
    EXPECT_NEAR(pixel.r, expected.r, 40) << c.name << " at " << x << "," << y;
    EXPECT_NEAR(pixel.g, expected.g, 40) << c.name;
    EXPECT_NEAR(pixel.b, expected.b, 40) << c.name;

    int changed = 0;
    for (int py = 0; py < after.Height(); py += 8)
        for (int px = 0; px < after.Width(); px += 8)
            if (after.At(px, py) != before.At(px, py)) ++changed;
    // At 540 x 960 the threshold is 67 * 120 / 3 = 2680, out of 68 x 120 = 8160 samples taken.
    EXPECT_GT(changed, (after.Width() / 8) * (after.Height() / 8) / 3) << c.name << " hardly changed the frame";
}

INSTANTIATE_TEST_SUITE_P(Services, OverlayDrawn, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, outside the table, and must not call
// GetParam.
TEST_F(OverlayDrawn, ATapReachesTheOverlaysButtonAndTheBackdropStopsTheRest) {
    // Two flags, because signIn alone could not tell a refusal from a callback that was not
    // called.
    bool answered = false, signIn = false;
    SignInPromptOverlay::Open(session->Engine(), "Ann", [&](bool yes) {
        answered = true;
        signIn = yes;
    });
    // Called for the frame it advances, so that the new overlay is laid out before the raycast;
    // the image is dropped.
    Frame();
    engine::CanvasInput canvas(session->Engine());
    const glm::vec2 corner{5.0f, 5.0f};
    // A point near the corner has to hit a graphic with nothing pressable: the backdrop catches
    // the pointer there without acting on it.
    const engine::CanvasHit backdrop = canvas.Raycast(corner);
    EXPECT_TRUE(backdrop.graphic);
    EXPECT_FALSE(backdrop.pressable);

    engine::SceneObject* root = nullptr;
    for (const auto& scene : session->Engine().Scenes())
        for (const auto& object : scene->Objects())
            if (object->Name() == "SignInPrompt") root = object.get();
    ASSERT_TRUE(root);
    const glm::vec4 rect = FindButton(*root, "SignInPrompt.SignIn")->GetComponent<engine::RectTransform>()->ViewportRect();
    const glm::vec2 centre{rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f};
    canvas.PointerDown(0, centre);
    canvas.PointerUp(0, centre);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(signIn);
}
