/*
 * Builds the daily challenge screen: a heading, a card of text lines with three buttons, and a
 * back button outside the card. The controller goes onto the root first, since the buttons and the
 * text references are tied to it. Labels whose text changes start empty and are handed to the
 * controller, while clicks travel back to it through a checked reference.
 */
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/DailyWindow.h"

namespace {
constexpr glm::vec2 kCard{900.0f, 1100.0f};
}

void ScreenLayouts::DailyWindow(engine::SceneObject& root) {
    using namespace Widgets;
    root.AddComponent<engine::RectTransform>().Stretch();
    // The leading :: names the controller class; inside ScreenLayouts the bare name means this
    // function.
    auto& window = root.AddComponent<::DailyWindow>();
    const engine::Ref<::DailyWindow> self = RefOf(window);
    // Turns a controller method into a click handler. The handler keeps its own copies of the
    // reference and the method, so it outlives this function, and a click does nothing once the
    // reference is empty.
    auto call = [self](void (::DailyWindow::*operation)()) {
        return [self, operation] {
            if (auto* w = self.Get()) (w->*operation)();
        };
    };
    Label(root, "Title", "Daily challenge", {540.0f, 1660.0f}, 96.0f, Colours::kGold);
    Label(root, "Tagline", "One game a day, the same for everyone", {540.0f, 1540.0f}, 44.0f, Colours::kSoftText);
    engine::SceneObject& card = Box(root, "Card", {540.0f, 900.0f}, kCard, Colours::kPanel, 60.0f).Owner();
    // Positions inside the card count from its lower left corner, so kCard.y - 110 is 110 units
    // below its top edge.
    window.dateText = RefOf(Label(card, "Date", "", {kCard.x * 0.5f, kCard.y - 110.0f}, 80.0f, Colours::kText));
    window.boardText =
        RefOf(Label(card, "Board", "", {kCard.x * 0.5f, kCard.y - 240.0f}, 64.0f, Colours::kGold));
    window.bestText = RefOf(Label(card, "Best", "", {kCard.x * 0.5f, kCard.y - 380.0f}, 52.0f, Colours::kText));
    window.nextText = RefOf(Label(card, "Next", "", {kCard.x * 0.5f, kCard.y - 480.0f}, 44.0f, Colours::kSoftText));
    window.statusText =
        RefOf(Label(card, "Status", "", {kCard.x * 0.5f, kCard.y - 580.0f}, 38.0f, Colours::kSoftText));
    TextButton(card, "PlayButton", "PLAY", {kCard.x * 0.5f, 360.0f}, {520.0f, 160.0f}, Colours::kGreen,
               "DailyWindow.OnPlay", "", call(&::DailyWindow::OnPlay), "play");
    // The pair sits 205 units either side of the card's middle: centres 245 and 655, each 370
    // wide, which leaves a gap of 40 between them.
    TextButton(card, "WatchButton", "WATCH", {kCard.x * 0.5f - 205.0f, 150.0f}, {370.0f, 130.0f}, Colours::kBlue,
               "DailyWindow.OnWatch", "", call(&::DailyWindow::OnWatch));
    TextButton(card, "RaceButton", "RACE", {kCard.x * 0.5f + 205.0f, 150.0f}, {370.0f, 130.0f}, Colours::kOrange,
               "DailyWindow.OnRace", "", call(&::DailyWindow::OnRace));
    IconButton(root, "BackButton", "back", {120.0f, 1800.0f}, 130.0f, Colours::kBlue, "DailyWindow.OnBack", "",
               call(&::DailyWindow::OnBack));
    ScreenMotion::Window(window, std::make_shared<UIFramework::WindowProperties>(),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Right, false),
                         ScreenMotion::Slide(root, ScreenMotion::Edge::Left, true));
}
