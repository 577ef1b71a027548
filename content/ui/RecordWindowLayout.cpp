/*
 * Builds the player's record screen: a title, a card with totals, best scores and the daily
 * record, and a back button outside the card. The three text blocks start empty and are handed to
 * the controller, which supplies their words. The captions are fixed, so no reference to them is
 * kept. The only click goes back to the controller, and the screen slides in from the right and
 * out to the left.
 */
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/RecordWindow.h"

namespace {
// Centred at (540, 900) on the canvas, the card covers y 180 to 1620, below the title at 1720.
constexpr glm::vec2 kCard{940.0f, 1440.0f};
}

void ScreenLayouts::RecordWindow(engine::SceneObject& root) {
    using namespace Widgets;
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& window = root.AddComponent<::RecordWindow>();
    const engine::Ref<::RecordWindow> self = RefOf(window);
    Label(root, "Title", "Your record", {540.0f, 1720.0f}, 96.0f, Colours::kGold);
    engine::SceneObject& card = Box(root, "Card", {540.0f, 900.0f}, kCard, Colours::kPanel, 60.0f).Owner();
    // The block is centred but its text is left-aligned: a width of 940 - 120 = 820 leaves a
    // margin of 60 on both sides. The other two blocks use the same width, so their lines start at
    // the same x.
    window.totalsText = RefOf(Label(card, "Totals", "", {kCard.x * 0.5f, kCard.y - 230.0f}, 50.0f, Colours::kText,
                                    engine::TextAlign::Left, kCard.x - 120.0f));
    Label(card, "BestsCaption", "Best scores", {kCard.x * 0.5f, kCard.y - 480.0f}, 50.0f, Colours::kGold);
    window.bestsText = RefOf(Label(card, "Bests", "", {kCard.x * 0.5f, kCard.y - 770.0f}, 44.0f, Colours::kText,
                                   engine::TextAlign::Left, kCard.x - 120.0f));
    // Measured from the card's bottom, unlike the blocks above, so a taller card would widen the
    // space over it.
    window.dailyText = RefOf(Label(card, "Daily", "", {kCard.x * 0.5f, 170.0f}, 50.0f, Colours::kText,
                                   engine::TextAlign::Left, kCard.x - 120.0f));
    IconButton(root, "BackButton", "back", {120.0f, 1800.0f}, 130.0f, Colours::kBlue, "RecordWindow.OnBack", "",
               [self] {
                   // The window is looked up at the click, and nothing happens if it is gone.
                   if (auto* w = self.Get()) w->OnBack();
               });
    ScreenMotion::Window(window, std::make_shared<UIFramework::WindowProperties>(),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Right, false),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Left, true));
}
