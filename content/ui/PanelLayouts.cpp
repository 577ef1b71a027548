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

// Both panels share the bottom quarter of the screen, under the board: the
// arrows in a cross in the middle, the scores on either side.
constexpr float kQuarter = 480.0f;
constexpr float kArrow = 150.0f;
constexpr glm::vec2 kCross{540.0f, 240.0f};

// A caption over a number, on a dark plate: under the board lies whatever
// the level's backdrop is, bright grass or sand.
engine::Text& Score(engine::SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 at,
                    glm::vec4 colour) {
    Box(parent, name + "Plate", at + glm::vec2(0.0f, 8.0f), {270.0f, 176.0f}, Colours::kPanel, 36.0f)
        .SetRaycastTarget(false);
    Label(parent, name + "Caption", caption, at + glm::vec2(0.0f, 52.0f), 34.0f, Colours::kSoftText,
          engine::TextAlign::Centre, 300.0f);
    return Label(parent, name, "0", at - glm::vec2(0.0f, 18.0f), 76.0f, colour, engine::TextAlign::Centre, 300.0f);
}

}  // namespace

void ScreenLayouts::HUDPanel(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = root.AddComponent<::HUDPanel>();
    const engine::Ref<::HUDPanel> self = RefOf(panel);
    engine::SceneObject& strip = Element(root, "Strip", {540.0f, kQuarter * 0.5f}, {1080.0f, kQuarter});
    Box(strip, "Edge", {540.0f, kQuarter - 4.0f}, {1080.0f, 8.0f}, Colours::kPanelEdge).SetRaycastTarget(false);
    panel.currentScoreText = RefOf(Score(strip, "Score", "SCORE", {165.0f, 340.0f}, Colours::kText));
    panel.lengthText = RefOf(Score(strip, "Length", "LENGTH", {165.0f, 140.0f}, Colours::kSoftText));
    panel.bestScoreText = RefOf(Score(strip, "Best", "BEST", {915.0f, 340.0f}, Colours::kGold));
    auto pause = [self] {
        if (auto* hud = self.Get()) hud->OnPause();
    };
    engine::Button& pauseButton =
        IconButton(strip, "PauseButton", "pause", {915.0f, 140.0f}, 140.0f, Colours::kOrange, "HUDPanel.OnPause", "", pause);
    engine::Button& resumeButton =
        IconButton(strip, "ResumeButton", "play", {915.0f, 140.0f}, 140.0f, Colours::kGreen, "HUDPanel.OnPause", "", pause);
    resumeButton.Owner().SetActive(false);
    panel.pausePlayButtons = {pauseButton.Owner().GetRef(), resumeButton.Owner().GetRef()};
    ScreenMotion::Panel(panel, std::make_shared<UIFramework::PanelProperties>(), UIFramework::PanelPriority::None,
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, false),
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, true));
}

void ScreenLayouts::ControlsPanel(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = root.AddComponent<::ControlsPanel>();
    const engine::Ref<::ControlsPanel> self = RefOf(panel);
    const struct {
        const char* icon;
        glm::vec2 offset;
    } arrows[] = {{"arrow_left", {-kArrow - 20.0f, 0.0f}},
                  {"arrow_up", {0.0f, kArrow + 5.0f}},
                  {"arrow_right", {kArrow + 20.0f, 0.0f}},
                  {"arrow_down", {0.0f, -kArrow - 5.0f}}};
    for (int dir = 0; dir < 4; ++dir) {
        IconButton(root, std::string("Arrow") + std::to_string(dir), arrows[dir].icon, kCross + arrows[dir].offset, kArrow,
                   Colours::kBlue, "ControlsPanel.OnArrow", std::to_string(dir), [self, dir] {
                       if (auto* controls = self.Get()) controls->OnArrow(dir);
                   });
    }
    engine::Button& restart = IconButton(root, "RestartButton", "restart", kCross, 120.0f, Colours::kRed,
                                         "ControlsPanel.OnRestart", "", [self] {
                                             if (auto* controls = self.Get()) controls->OnRestart();
                                         });
    restart.Owner().SetActive(false);
    panel.restartButton = restart.Owner().GetRef();
    ScreenMotion::Panel(panel, std::make_shared<ControlsPanelProperties>(engine::Ref<PlayerInput>()),
                        UIFramework::PanelPriority::None, ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, false),
                        ScreenMotion::Slide(root, ScreenMotion::Edge::Bottom, true));
}
