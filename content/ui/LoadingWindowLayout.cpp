/*
 * Builds the loading screen: a backdrop, the snake picture, the title, a row of eyes and a hint,
 * with a portrait and a landscape place for each widget on top of the backdrop. The eyes start
 * hidden, and the controller is given their row together with the timing of the start-up run.
 * There are no buttons, so nothing calls back into the controller from here.
 */
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/LoadingEyeballEffect.h"
#include "ui/screens/LoadingWindow.h"

namespace {
constexpr int kEyes = 5;
constexpr float kEyeSize = 150.0f;
constexpr float kEyeGap = 36.0f;
// The start-up run: the eyes over 1.5 s, held 0.5 s.
constexpr float kStartUpSeconds = 1.5f;
constexpr float kStartUpHoldSeconds = 0.5f;
}  // namespace

void ScreenLayouts::LoadingWindow(engine::SceneObject& root) {
    using namespace Widgets;
    root.AddComponent<engine::RectTransform>().Stretch();
    Backdrop(root, "Background", Colours::kBackdrop);
    Landscape(Picture(root, "Snake", "snake", {540.0f, 1260.0f}, {520.0f, 520.0f}), {960.0f, 640.0f}, glm::vec2(400.0f));
    Landscape(Label(root, "Title", "ZORBLY", {540.0f, 1560.0f}, 120.0f, Colours::kGold), {960.0f, 960.0f});
    // The row is 5 * (150 + 36) = 930 units wide: every eye brings one whole gap with it.
    engine::SceneObject& eyes = Element(root, "Eyes", {540.0f, 900.0f}, {kEyes * (kEyeSize + kEyeGap), kEyeSize});
    Landscape(eyes, {960.0f, 330.0f});
    for (int i = 0; i < kEyes; ++i) {
        // Half a gap goes before the first eye and half after the last, which centres the row: the
        // centres run from 93 to 837 in a width of 930.
        const float x = kEyeSize * 0.5f + static_cast<float>(i) * (kEyeSize + kEyeGap) + kEyeGap * 0.5f;
        auto& eye = Picture(eyes, "Eye", "eye", {x, kEyeSize * 0.5f}, glm::vec2(kEyeSize));
        eye.Owner().AddComponent<LoadingEyeballEffect>();
        // Hidden from the start, so an eye appears only when something switches it on.
        eye.Owner().SetActive(false);
    }
    Landscape(Label(root, "Hint", "Loading", {540.0f, 720.0f}, 56.0f, Colours::kSoftText), {960.0f, 170.0f});

    auto& window = root.AddComponent<::LoadingWindow>();
    // The controller gets the parent of the eyes, not a list, so anything else put under this
    // object would stand among them.
    window.loading_eyes = TransformOf(eyes);
    auto props = std::make_shared<LoadingWindowProperties>(kStartUpSeconds, kStartUpHoldSeconds, nullptr);
    ScreenMotion::Window(window, props, ScreenMotion::Fade(root, 0.25f, false), ScreenMotion::Fade(root, 0.3f, true));
}
