/*
 * Builds the two panels shown around the board during play: the scores with the pause button, and
 * the arrows with restart and home. Each widget gets a portrait place in the bottom quarter and a
 * landscape place in a side column, from constants both panels share. The score panel lays its
 * widgets on a strip, while the controls lie straight on the root. Clicks reach each controller
 * through a checked reference, and the buttons that are not needed at first are built switched off
 * for the controller to show.
 */
#include "content/ui/ScreenLayouts.h"
#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/ControlsPanel.h"
#include "ui/screens/HUDPanel.h"

namespace {

using namespace Widgets;

// In portrait both panels share the bottom quarter of the screen, under the
// board: the arrows in a cross in the middle, the scores on either side. In
// landscape the board takes the middle of the screen, the whole height tall
// and 810 units wide; the scores and the pause button stand in a column on
// its left, the arrows on its right.
constexpr float kQuarter = 480.0f;
// Arrow size, from which the cross is spaced. Up and down are only 5 units further out than this:
// the up arrow is centred at 240 + 155 = 395 and ends at 470, just inside the quarter's 480. The
// 20 units used sideways would take it to 485.
constexpr float kArrow = 150.0f;
constexpr glm::vec2 kCross{540.0f, 240.0f};
// Size of one landscape column: the 1920 wide canvas less the board's 810 leaves 1110, half of it
// on each side.
constexpr glm::vec2 kSide{555.0f, 1080.0f};
// The middle of the right column, 1920 - 277.5 = 1642.5.
constexpr glm::vec2 kLandscapeCross{1920.0f - kSide.x * 0.5f, 400.0f};

// A caption over a number, on a dark plate: under the board lies whatever
// the level's backdrop is, bright grass or sand.
engine::Text& Score(engine::SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 at,
                    glm::vec2 landscapeAt, glm::vec4 colour) {
    // The three offsets are measured from one point and used for both orientations, so plate,
    // caption and number keep their arrangement wherever the score is put.
    const glm::vec2 plateOffset(0.0f, 8.0f);
    const glm::vec2 captionOffset(0.0f, 52.0f);
    const glm::vec2 valueOffset(0.0f, -18.0f);
    // The plate is made before the texts so that it lies behind them, and it takes no touches.
    Landscape(Box(parent, name + "Plate", at + plateOffset, {270.0f, 176.0f}, Colours::kPanel, 36.0f), landscapeAt + plateOffset)
        .SetRaycastTarget(false);
    Landscape(Label(parent, name + "Caption", caption, at + captionOffset, 34.0f, Colours::kSoftText,
                    engine::TextAlign::Centre, 300.0f),
              landscapeAt + captionOffset);
    // Only the number is returned, since the plate and the caption never change.
    return Landscape(Label(parent, name, "0", at + valueOffset, 76.0f, colour, engine::TextAlign::Centre, 300.0f),
                     landscapeAt + valueOffset);
}

// The backing of a landscape side column; in portrait the panel has none.
void SideBacking(engine::SceneObject& parent, glm::vec2 centre) {
    // A size of zero leaves nothing to see in portrait; the landscape size below is what makes the
    // backing appear.
    auto& backing = Box(parent, "Backing", centre, glm::vec2(0.0f), Colours::kPanel);
    backing.SetRaycastTarget(false);
    Landscape(backing, centre, kSide);
}

}  // namespace

void ScreenLayouts::HUDPanel(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = root.AddComponent<::HUDPanel>();
    const engine::Ref<::HUDPanel> self = RefOf(panel);
    // In both orientations the strip's lower left corner is the screen's: 1080 x 480 around (540,
    // 240), or 555 x 1080 around (277.5, 540). Positions on the strip are therefore also positions
    // on the canvas.
    engine::SceneObject& strip = Element(root, "Strip", {540.0f, kQuarter * 0.5f}, {1080.0f, kQuarter});
    Landscape(strip, kSide * 0.5f, kSide);
    SideBacking(strip, kSide * 0.5f);
    // The line follows the side facing the board: the strip's top in portrait (y 472 to 480), its
    // right side in landscape (x 547 to 555), where width and height swap roles.
    Landscape(Box(strip, "Edge", {540.0f, kQuarter - 4.0f}, {1080.0f, 8.0f}, Colours::kPanelEdge), {kSide.x - 4.0f, kSide.y * 0.5f},
              glm::vec2(8.0f, kSide.y))
        .SetRaycastTarget(false);
    const float column = kSide.x * 0.5f;
    // Portrait puts the scores in the outer corners to leave the middle to the arrows. Landscape
    // stacks them 220 apart; the plates are 176 high, so 44 units stay free between them.
    panel.currentScoreText = RefOf(Score(strip, "Score", "SCORE", {165.0f, 340.0f}, {column, 900.0f}, Colours::kText));
    panel.bestScoreText = RefOf(Score(strip, "Best", "BEST", {915.0f, 340.0f}, {column, 680.0f}, Colours::kGold));
    panel.lengthText = RefOf(Score(strip, "Length", "LENGTH", {165.0f, 140.0f}, {column, 460.0f}, Colours::kSoftText));
    auto pause = [self] {
        if (auto* hud = self.Get()) hud->OnPause();
    };
    // Pause and resume share one place and one handler, so the controller has to tell from its own
    // state which of the two was meant.
    engine::Button& pauseButton =
        IconButton(strip, "PauseButton", "pause", {915.0f, 140.0f}, 140.0f, Colours::kOrange, "HUDPanel.OnPause", "", pause);
    engine::Button& resumeButton =
        IconButton(strip, "ResumeButton", "play", {915.0f, 140.0f}, 140.0f, Colours::kGreen, "HUDPanel.OnPause", "", pause);
    // Only one of the pair may show at a time; a new panel starts with pause.
    resumeButton.Owner().SetActive(false);
    Landscape(pauseButton, {column, 190.0f});
    Landscape(resumeButton, {column, 190.0f});
    // Pause first, resume second: the list has no names, so the position is all that tells them
    // apart.
    panel.pausePlayButtons = {pauseButton.Owner().GetRef(), resumeButton.Owner().GetRef()};
    ScreenMotion::Panel(panel, std::make_shared<UIFramework::PanelProperties>(), UIFramework::PanelPriority::None,
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, false),
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, true));
}

void ScreenLayouts::ControlsPanel(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = root.AddComponent<::ControlsPanel>();
    const engine::Ref<::ControlsPanel> self = RefOf(panel);
    SideBacking(root, {1920.0f - kSide.x * 0.5f, kSide.y * 0.5f});
    // The index in this table is the direction handed to OnArrow: 0 left, 1 up, 2 right, 3 down.
    // Reordering the rows would change what the arrows do, and the loop's count of 4 must match
    // the number of rows.
    const struct {
        const char* icon;
        glm::vec2 offset;
    } arrows[] = {{"arrow_left", {-kArrow - 20.0f, 0.0f}},
                  {"arrow_up", {0.0f, kArrow + 5.0f}},
                  {"arrow_right", {kArrow + 20.0f, 0.0f}},
                  {"arrow_down", {0.0f, -kArrow - 5.0f}}};
    for (int dir = 0; dir < 4; ++dir) {
        engine::Button& arrow = IconButton(root, std::string("Arrow") + std::to_string(dir), arrows[dir].icon, kCross + arrows[dir].offset, kArrow,
                   Colours::kBlue, "ControlsPanel.OnArrow", std::to_string(dir), [self, dir] {
                       if (auto* controls = self.Get()) controls->OnArrow(dir);
                   });
        Landscape(arrow, kLandscapeCross + arrows[dir].offset);
    }
    // Fits in the hole of the cross: 120 wide between side arrows whose inner edges are 190 apart.
    // Hidden until the controller shows it through restartButton.
    engine::Button& restart = IconButton(root, "RestartButton", "restart", kCross, 120.0f, Colours::kRed,
                                         "ControlsPanel.OnRestart", "", [self] {
                                             if (auto* controls = self.Get()) controls->OnRestart();
                                         });
    restart.Owner().SetActive(false);
    Landscape(restart, kLandscapeCross);
    panel.restartButton = restart.Owner().GetRef();
    // Home in the cross's lower right corner, beside the resume button.
    const glm::vec2 corner(kArrow + 20.0f, -kArrow - 5.0f);
    // Centred at (710, 85) in portrait, level with the down arrow and under the right one, in a
    // corner the cross leaves empty.
    engine::Button& home = IconButton(root, "HomeButton", "home", kCross + corner, 120.0f, Colours::kBlue,
                                      "ControlsPanel.OnHome", "", [self] {
                                          if (auto* controls = self.Get()) controls->OnHome();
                                      });
    home.Owner().SetActive(false);
    Landscape(home, kLandscapeCross + corner);
    panel.homeButton = home.Owner().GetRef();
    // The template has no player input to refer to, so its reference is empty. The panel uses the
    // same slides as the score panel, so the two move alike.
    ScreenMotion::Panel(panel, std::make_shared<ControlsPanelProperties>(engine::Ref<PlayerInput>()),
                        UIFramework::PanelPriority::None, ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, false),
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, true));
}
