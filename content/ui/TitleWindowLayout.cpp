/*
 * Lays out the title window: the picture and title, the play, daily and record buttons, a row of
 * five round buttons with captions, and a settings panel that starts folded. Clicks reach the
 * window component through liveness-checked references, while the music and sound switches go to a
 * SoundControls component on the panel. The row is built from a table, and the buttons needed
 * afterwards are picked out of it by position. At the end the window receives references to the
 * parts it works with, and its fades are attached.
 */
#include <iterator>
#include <vector>

#include "content/ui/ScreenLayouts.h"

#include <string>

#include "content/ui/ScreenMotion.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundControls.h"
#include "ui/screens/TitleWindow.h"

namespace {

// The row of round buttons along the bottom, and the panel that unfolds
// upwards from above the settings button.
constexpr float kRowY = 400.0f;
// Five buttons of 150 at a step of 190 leave gaps of 40 and span 910, so in portrait the row runs
// from 85 to 995 of the 1080 width.
constexpr float kRowButton = 150.0f;
constexpr float kRowStep = 190.0f;
// Three switches of 140, centred at 120, 300 and 480, fill the height of 600 with margins of 50 at
// the foot and top and gaps of 40.
constexpr glm::vec2 kPanelSize{300.0f, 600.0f};
// In landscape the buttons stand in the right half.
constexpr float kLandscapeMiddle = 1440.0f;
constexpr float kLandscapeRowY = 360.0f;

}  // namespace

void ScreenLayouts::TitleWindow(engine::SceneObject& root) {
    using namespace Widgets;
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& window = root.AddComponent<::TitleWindow>();
    const engine::Ref<::TitleWindow> self = RefOf(window);
    // Turns a parameterless method of the window into a click callback. The inner lambda copies
    // the reference and the method pointer, so it outlives this function, and it does nothing once
    // the window is gone.
    auto call = [self](void (::TitleWindow::*operation)()) {
        return [self, operation] {
            if (::TitleWindow* title = self.Get()) (title->*operation)();
        };
    };

    // No backdrop: in the menus the frame is cleared in the backdrop colour.
    // In landscape the picture and the title take the left half, the buttons
    // the right.
    Landscape(Box(root, "Glow", {540.0f, 1250.0f}, {900.0f, 900.0f}, glm::vec4(0.14f, 0.36f, 0.38f, 1.0f)),
              {480.0f, 440.0f}, glm::vec2(720.0f))
        .SetShape(engine::CanvasImage::Shape::Circle);
    Landscape(Picture(root, "Snake", "snake", {540.0f, 1220.0f}, {700.0f, 700.0f}), {480.0f, 420.0f}, glm::vec2(560.0f));
    Landscape(Label(root, "Title", "ZORBLY", {540.0f, 1640.0f}, 170.0f, Colours::kGold), {480.0f, 950.0f});
    Landscape(Label(root, "Tagline", "Eat, grow, don't bite yourself", {540.0f, 1500.0f}, 48.0f, Colours::kSoftText),
              {480.0f, 830.0f});

    // Bound by its own lambda because OnPlay takes a number, which the helper above cannot pass.
    // The 0 in the call and the "0" in the binding are the same argument and must change together.
    Landscape(TextButton(root, "PlayButton", "PLAY", {540.0f, 740.0f}, {560.0f, 180.0f}, Colours::kGreen,
                         "TitleWindow.OnPlay", "0",
                         [self] {
                             if (::TitleWindow* title = self.Get()) title->OnPlay(0);
                         },
                         "play"),
              {kLandscapeMiddle, 760.0f});

    // The pair covers 190 to 520 and 560 to 890, centred on 540. It fits between the foot of the
    // play button at 650 and the top of the round buttons at 475.
    TextButton(root, "DailyButton", "DAILY", {355.0f, 565.0f}, {330.0f, 120.0f}, Colours::kOrange,
               "TitleWindow.OnDaily", "", call(&::TitleWindow::OnDaily));
    TextButton(root, "RecordButton", "RECORD", {725.0f, 565.0f}, {330.0f, 120.0f}, Colours::kBlue,
               "TitleWindow.OnRecord", "", call(&::TitleWindow::OnRecord));

    // The centre of the first of five buttons lies two steps left of the middle: 540 - 380 = 160
    // in portrait and 1440 - 380 = 1060 in landscape. Adding or removing a row in the table calls
    // for a new factor here.
    const float left = 540.0f - 2.0f * kRowStep;
    const float landscapeLeft = kLandscapeMiddle - 2.0f * kRowStep;
    // The order matters: the first two entries are taken below as the settings and leaderboards
    // buttons, and the panel is placed above the first one.
    const struct {
        const char* name;
        const char* icon;
        glm::vec4 colour;
        const char* operation;
        void (::TitleWindow::*call)();
        const char* caption;
    } row[] = {{"SettingsButton", "gear", Colours::kBlue, "TitleWindow.OnSettings", &::TitleWindow::OnSettings, "Settings"},
               {"LeaderboardsButton", "trophy", Colours::kOrange, "TitleWindow.OnLeaderboards",
                &::TitleWindow::OnLeaderboards, "Scores"},
               {"SignInButton", "person", Colours::kGreen, "TitleWindow.OnGPGSignInOut", &::TitleWindow::OnGPGSignInOut,
                "Sign in"},
               {"DeveloperButton", "globe", Colours::kBlue, "TitleWindow.OnVisitDeveloper",
                &::TitleWindow::OnVisitDeveloper, "Website"},
               {"ContactButton", "mail", Colours::kBlue, "TitleWindow.OnContactUs", &::TitleWindow::OnContactUs,
                "Contact"}};
    std::vector<engine::Button*> buttons;
    engine::Text* signInCaption = nullptr;
    // Captions are as wide as the step, 190, so neighbouring ones meet without overlapping.
    for (std::size_t i = 0; i < std::size(row); ++i) {
        const float step = kRowStep * static_cast<float>(i);
        engine::Button& button = IconButton(root, row[i].name, row[i].icon, {left + step, kRowY}, kRowButton,
                                            row[i].colour, row[i].operation, "", call(row[i].call));
        Landscape(button, {landscapeLeft + step, kLandscapeRowY});
        // Each caption centred under its own button.
        engine::Text& caption = Landscape(Label(root, std::string(row[i].name) + "Caption", row[i].caption,
                                                {left + step, kRowY - 115.0f}, 30.0f, Colours::kSoftText,
                                                engine::TextAlign::Centre, kRowStep),
                                          {landscapeLeft + step, kLandscapeRowY - 115.0f});
        // Found by its method and not by its position, so the sign-in entry may move within the
        // table. It must stay in it, though, because the pointer is dereferenced below.
        if (row[i].call == &::TitleWindow::OnGPGSignInOut) signInCaption = &caption;
        buttons.push_back(&button);
    }
    engine::Button& settings = *buttons[0];
    engine::Button& boards = *buttons[1];
    engine::Text& boardsHint = Landscape(Label(root, "BoardsHint", "Sign in to see the boards", {540.0f, kRowY - 165.0f},
                                               28.0f, Colours::kSoftText),
                                         {kLandscapeMiddle, kLandscapeRowY - 165.0f});
    Landscape(Label(root, "Keys", "Arrows and Enter, or tap. Esc quits.", {540.0f, 120.0f}, 34.0f, Colours::kSoftText),
              {kLandscapeMiddle, 110.0f});

    // The fold-out panel, closed: its pivot at its foot, so it unfolds upwards.
    engine::SceneObject& panel = Element(root, "SettingsPanel", {left, kRowY + kRowButton * 0.5f + 30.0f + kPanelSize.y * 0.5f},
                                         kPanelSize);
    // Element placed the panel by its centre, at 400 + 75 + 30 + 300 = 805. With the pivot moved
    // to the foot, the position has to become the foot's height, 505, or the panel would shift up
    // by half its height.
    panel.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.0f});
    panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({left, kRowY + kRowButton * 0.5f + 30.0f});
    // The height given here is again that of the foot: 360 + 75 + 30 = 465.
    Landscape(panel, {landscapeLeft, kLandscapeRowY + kRowButton * 0.5f + 30.0f});
    auto& panelFace = panel.AddComponent<engine::CanvasImage>();
    panelFace.SetRoundedRectangle(40.0f);
    panelFace.SetColor(Colours::kPanel);
    auto& soundControls = panel.AddComponent<SoundControls>();
    const engine::Ref<SoundControls> sound = RefOf(soundControls);
    // The callbacks of the three switches ignore the new value and call a method without
    // parameters, so the switch and the setting behind it have to start out in agreement.
    engine::Toggle& motion = IconToggle(panel, "MotionToggle", "motion", {kPanelSize.x * 0.5f, 480.0f}, 140.0f,
                                        "TitleWindow.OnMotion", [self](bool) {
                                            if (::TitleWindow* title = self.Get()) title->OnMotion();
                                        });
    engine::Toggle& music = IconToggle(panel, "MusicToggle", "music", {kPanelSize.x * 0.5f, 300.0f}, 140.0f,
                                       "SoundControls.ToggleMusic", [sound](bool) {
                                           if (SoundControls* controls = sound.Get()) controls->ToggleMusic();
                                       });
    engine::Toggle& effects = IconToggle(panel, "SoundToggle", "sound", {kPanelSize.x * 0.5f, 120.0f}, 140.0f,
                                         "SoundControls.ToggleSoundEffect", [sound](bool) {
                                             if (SoundControls* controls = sound.Get()) controls->ToggleSoundEffect();
                                         });
    // Folded by a vertical scale of zero while the object itself stays active; x and z keep their
    // full scale.
    panel.GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});

    window.musicToggle = RefOf(music);
    window.soundToggle = RefOf(effects);
    window.motionToggle = RefOf(motion);
    // The settings button and the panel are handed over as transforms, the other parts as
    // references to their components.
    window.settingsButton = TransformOf(settings.Owner());
    window.settingsPanel = TransformOf(panel);
    window.leaderboardsButton = RefOf(boards);
    window.signInCaption = RefOf(*signInCaption);
    window.boardsHint = RefOf(boardsHint);
    ScreenMotion::Window(window, std::make_shared<UIFramework::WindowProperties>(), ScreenMotion::Fade(root, 0.3f, false),
                         ScreenMotion::Fade(root, 0.25f, true));
}
