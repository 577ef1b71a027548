/*
 * Builds the game over screen: a dimmed background and a card with the board's capture, three
 * results, the action buttons and the two sound toggles. Widgets are made at their portrait place,
 * and Landscape then gives them a second place for the wide canvas. The controller receives
 * references to the texts, the capture image and the toggles, and the buttons call it back. The
 * toggles go to a SoundControls component on the card instead.
 */
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundControls.h"
#include "ui/screens/GameOverWindow.h"
#include "ui/screens/TextScaleEffect.h"

namespace {

using namespace Widgets;

// Widgets on the card are placed relative to it, so a change of size here moves those measured
// from kCard.x or kCard.y, but not those with plain numbers.
constexpr glm::vec2 kCard{940.0f, 1700.0f};
// In landscape the card lies on its side: the capture on its left, the
// results and buttons on its right, around kSide.
constexpr glm::vec2 kLandscapeCard{1700.0f, 940.0f};
// The capture keeps its 510 x 680 size in landscape: centred here it covers x 135 to 645 and y 130
// to 810 of the 940 high card.
constexpr glm::vec2 kLandscapeShotAt{390.0f, 470.0f};
// The results stand at kSide - 300, kSide and kSide + 300, each 280 wide, so they cover x 750 to
// 1630: clear of the capture on the left and inside the card's 1700 on the right.
constexpr float kSide = 1190.0f;
// The capture is the board, three quarters of a portrait screen: 3 wide by 4 high.
constexpr glm::vec2 kShot{510.0f, 680.0f};

// Makes one result column, a fixed caption 80 units above its number, in both orientations. Only
// the number is returned, for the controller to fill in; it also carries the TextScaleEffect,
// which the caption does not. Heights are shared by all columns, so the caller picks just the x
// for each orientation.
engine::Text& Result(engine::SceneObject& card, const std::string& name, const std::string& caption, float x,
                     float landscapeX, glm::vec4 colour) {
    Landscape(Label(card, name + "Caption", caption, {x, 610.0f}, 38.0f, Colours::kSoftText, engine::TextAlign::Centre,
                    280.0f),
              {landscapeX, 650.0f});
    engine::Text& value = Label(card, name, "0", {x, 530.0f}, 84.0f, colour, engine::TextAlign::Centre, 280.0f);
    Landscape(value, {landscapeX, 570.0f});
    value.Owner().AddComponent<TextScaleEffect>();
    return value;
}

}  // namespace

void ScreenLayouts::GameOverWindow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& window = root.AddComponent<::GameOverWindow>();
    // Handlers hold this reference, not the window itself, and test it at each click.
    const engine::Ref<::GameOverWindow> self = RefOf(window);
    auto call = [self](void (::GameOverWindow::*operation)()) {
        return [self, operation] {
            if (auto* w = self.Get()) (w->*operation)();
        };
    };
    Backdrop(root, "Dim", Colours::kDim);
    engine::SceneObject& card = Box(root, "Card", {540.0f, 960.0f}, kCard, Colours::kPanel, 60.0f).Owner();
    // The card needs a new size as well as a new place here, because it turns from tall to wide;
    // most widgets on it only move.
    Landscape(card, {960.0f, 540.0f}, kLandscapeCard);
    Landscape(Label(card, "Title", "GAME OVER", {kCard.x * 0.5f, kCard.y - 110.0f}, 110.0f, Colours::kGold),
              {kSide, kLandscapeCard.y - 120.0f});

    // Adding 24 to both sides makes the frame 534 x 704, a border of 12 units around the capture.
    // Frame, background and capture share one centre and are made from back to front, so all three
    // must move together.
    Landscape(Box(card, "Frame", {kCard.x * 0.5f, 1080.0f}, kShot + 24.0f, Colours::kPanelEdge, 20.0f), kLandscapeShotAt)
        .SetRaycastTarget(false);
    Landscape(Box(card, "ShotBackground", {kCard.x * 0.5f, 1080.0f}, kShot, Colours::kBackdrop), kLandscapeShotAt)
        .SetRaycastTarget(false);
    auto& shot = Landscape(Box(card, "ScreenShot", {kCard.x * 0.5f, 1080.0f}, kShot, glm::vec4(1.0f)), kLandscapeShotAt);
    shot.SetRaycastTarget(false);
    // A capture that is not exactly 3 by 4 keeps its proportions, and the background of the same
    // size shows in the space left over.
    shot.SetPreserveAspect(true);

    // Portrait columns stand at x 170, 470 and 770: steps of 300 for labels 280 wide, so
    // neighbours stay 20 units apart.
    window.scoreText = RefOf(Result(card, "Score", "SCORE", 170.0f, kSide - 300.0f, Colours::kText));
    window.bestScoreText = RefOf(Result(card, "Best", "BEST", kCard.x * 0.5f, kSide, Colours::kGold));
    window.lengthText = RefOf(Result(card, "Length", "LENGTH", kCard.x - 170.0f, kSide + 300.0f, Colours::kSoftText));
    window.screenShotImage = RefOf(shot);

    Landscape(TextButton(card, "RestartButton", "AGAIN", {kCard.x * 0.5f, 330.0f}, {520.0f, 170.0f}, Colours::kGreen,
                         "GameOverWindow.OnRestart", "", call(&::GameOverWindow::OnRestart), "restart"),
              {kSide, 360.0f});
    Landscape(IconButton(card, "HomeButton", "home", {200.0f, 130.0f}, 140.0f, Colours::kBlue, "GameOverWindow.OnHome", "",
                         call(&::GameOverWindow::OnHome)),
              {kSide - 330.0f, 140.0f});
    Landscape(IconButton(card, "ShareButton", "share", {kCard.x - 200.0f, 130.0f}, 140.0f, Colours::kOrange,
                         "GameOverWindow.OnShare", "", call(&::GameOverWindow::OnShare)),
              {kSide + 330.0f, 140.0f});

    // The component sits on the card, and the toggles reach it through a checked reference, just
    // as the buttons reach the window.
    auto& soundControls = card.AddComponent<SoundControls>();
    const engine::Ref<SoundControls> sound = RefOf(soundControls);
    // The handler ignores the toggle's new value and only asks SoundControls to switch, so the
    // toggle has to show the real setting before the player touches it. The controller gets both
    // toggles below.
    engine::Toggle& music = IconToggle(card, "MusicToggle", "music", {kCard.x * 0.5f - 80.0f, 130.0f}, 110.0f,
                                       "SoundControls.ToggleMusic", [sound](bool) {
                                           if (SoundControls* controls = sound.Get()) controls->ToggleMusic();
                                       });
    engine::Toggle& effects = IconToggle(card, "SoundToggle", "sound", {kCard.x * 0.5f + 80.0f, 130.0f}, 110.0f,
                                         "SoundControls.ToggleSoundEffect", [sound](bool) {
                                             if (SoundControls* controls = sound.Get()) controls->ToggleSoundEffect();
                                         });
    // The toggles stay between home and share: in landscape at x 1110 and 1270, with the round
    // buttons at 860 and 1520.
    Landscape(music, {kSide - 80.0f, 140.0f});
    Landscape(effects, {kSide + 80.0f, 140.0f});
    window.musicToggle = RefOf(music);
    window.soundToggle = RefOf(effects);
    // These template values stand until the window is opened with its own. The way in is a
    // stretch, which gives way to a short fade under reduced motion; the way out is a plain fade
    // already.
    ScreenMotion::Window(window, std::make_shared<GameOverWindowProp>(nullptr, 0, 0, 3),
                         ScreenMotion::Scale(root, 0.45f, false), ScreenMotion::Fade(root, 0.25f, true));
}
