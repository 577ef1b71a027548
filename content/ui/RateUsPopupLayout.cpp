/*
 * Builds the rating popup: a dimmed background, a card with a question, five stars and two
 * buttons, and a cover that can block the whole popup. Each star is an empty face with a lit
 * picture on top, and the controller gets the lit pictures to switch on and off. Star clicks carry
 * their index to the controller; the other buttons call it without one. It is set up as a panel
 * with high priority, not as a queued window.
 */
#include "content/art/ScreenArt.h"
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/RateUsPopup.h"

namespace {
constexpr glm::vec2 kCard{920.0f, 900.0f};
constexpr int kStars = 5;
constexpr float kStar = 150.0f;
}  // namespace

void ScreenLayouts::RateUsPopup(engine::SceneObject& root) {
    using namespace Widgets;
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& popup = root.AddComponent<::RateUsPopup>();
    const engine::Ref<::RateUsPopup> self = RefOf(popup);
    // Over the title window: the darkening catches every tap meant for it.
    Backdrop(root, "Dim", Colours::kDim);
    engine::SceneObject& card = Box(root, "Card", {540.0f, 960.0f}, kCard, Colours::kPanel, 60.0f).Owner();
    // Only the card's centre moves for landscape: at 900 units high it still fits the 1080 high
    // canvas, so everything on it stays where it is.
    Landscape(card, {960.0f, 540.0f});
    Label(card, "Title", "Enjoying Zorbly?", {kCard.x * 0.5f, kCard.y - 110.0f}, 80.0f, Colours::kGold);
    Label(card, "Question", "How many stars would you give it?", {kCard.x * 0.5f, kCard.y - 210.0f}, 44.0f,
          Colours::kSoftText, engine::TextAlign::Centre, 860.0f);
    const float step = kStar + 12.0f;
    // Centres the row on the card: with a step of 162 the first star is at 460 - 162 * 4 / 2 = 136
    // and the last at 784, both 136 from the nearer side.
    const float first = kCard.x * 0.5f - step * (kStars - 1) * 0.5f;
    for (int i = 0; i < kStars; ++i) {
        engine::SceneObject& star = Element(card, "Star" + std::to_string(i), {first + step * i, 470.0f}, glm::vec2(kStar));
        auto& face = star.AddComponent<engine::CanvasImage>();
        // ScreenArt::Get gives a sprite without a texture before Build, so the pictures have to be
        // built before this recipe runs.
        face.SetSprite(ScreenArt::Get("star_empty"));
        face.SetPreserveAspect(true);
        // Placed relative to the star, so half the star's size is its middle and the lit picture
        // covers the empty one exactly.
        auto& lit = Picture(star, "Lit", "star", glm::vec2(kStar * 0.5f), glm::vec2(kStar));
        lit.Owner().SetActive(false);
        // Pushed in the order of the loop, so stars[i] is the picture of the star that reports i
        // to OnStar.
        popup.stars.push_back(lit.Owner().GetRef());
        auto& button = star.AddComponent<engine::Button>();
        button.AddOnClick("RateUsPopup.OnStar", std::to_string(i), [self, i] {
            if (auto* p = self.Get()) p->OnStar(i);
        });
    }
    engine::Button& submit = TextButton(card, "SubmitButton", "RATE", {kCard.x * 0.5f, 260.0f}, {440.0f, 150.0f},
                                        Colours::kGreen, "RateUsPopup.OnSubmit", "", [self] {
                                            if (auto* p = self.Get()) p->OnSubmit();
                                        });
    TextButton(card, "NotNowButton", "Not now", {kCard.x * 0.5f, 95.0f}, {340.0f, 110.0f}, Colours::kGrey,
               "RateUsPopup.OnNotNow", "", [self] {
                   if (auto* p = self.Get()) p->OnNotNow();
               });
    // The controller keeps the button itself, beyond the click handler, so it can change its
    // state.
    popup.SubmitButton = RefOf(submit);
    // Catches every tap while the store opens.
    auto& blocker = Backdrop(root, "Blocker", glm::vec4(0.0f, 0.0f, 0.0f, 0.2f));
    // Made after the card so that it lies over it, and off until the controller switches it on;
    // left on, it would block the popup's own buttons.
    blocker.Owner().SetActive(false);
    popup.blockingImage = blocker.Owner().GetRef();
    ScreenMotion::Panel(popup, std::make_shared<UIFramework::PanelProperties>(), UIFramework::PanelPriority::Prioritary, ScreenMotion::Scale(root, 0.4f, false),
                        ScreenMotion::Scale(root, 0.25f, true));
}
