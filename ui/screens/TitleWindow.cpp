/*
 * Drives the main menu: on each showing it brings the controls in line with the saved settings and
 * the sign-in state, and it passes presses on to the services or to the next window. Sign-in
 * results arrive as events, so the window listens to GPGAuth from OnPropertiesSet until
 * WhileHiding, and ShowSignedIn turns the state into visible controls. The settings panel follows
 * settingsButtonState, which OnSettings flips and OnDisabled resets together with the panel's
 * scale and the button's rotation.
 */
#include "ui/screens/TitleWindow.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"
#include "game/audio/SoundManager.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GamePreferences.h"
#include "game/core/Tags.h"
#include "game/score/PlayerSettings.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/SendEmailScript.h"
#include "services/ServiceConfig.h"
#include "services/ServiceLinks.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/ToggleView.h"

using UIFramework::ScreenId;

namespace {

constexpr float kSettingsSeconds = 0.4f;
// The plays counter at which the rate-us popup comes up.
constexpr std::int32_t kPlaysBeforeRating = 3;

glm::quat ZRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

}  // namespace

void TitleWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    if (SoundManager* sound = SoundManager::Instance()) {
        // The views are locals of this block, so the sound manager may use the two pointers during
        // the call but must not keep them.
        ToggleView music(musicToggle), effects(soundToggle);
        sound->InitAudioButtons(&music, &effects);
    }
    // The toggle is the inverse of the stored value: 0 for reduced motion switches it on. Setting
    // it without notifying keeps this refresh from counting as a player's change.
    if (engine::Toggle* motion = motionToggle.Get()) motion->SetIsOnWithoutNotify(PlayerSettings::GetReducedMotion() == 0);
    // A missing counter reads as 0, and the negative values RateUsPopup writes are below 3 too, so
    // neither brings up the popup.
    if (GamePreferences::Store().GetInt(Tags::PLAYS_COUNT_PREF, 0) >= kPlaysBeforeRating)
        if (UIFramework::UIFrame* frame = Frame()) frame->ShowPanel(ScreenId::RateUsPopup);
    GPGAuth* auth = GPGAuth::Instance();
    // With no GPGAuth instance the player counts as signed out; later changes come through the
    // events registered below.
    ShowSignedIn(auth && auth->IsAuthenticated());
    if (auth) {
        // Shown twice in a row (the window layer may do that), it listens once.
        auth->GPGSignInSuccessEvent.RemoveListener(this, &TitleWindow::OnGPGSignInSuccess);
        auth->GPGSignInFailedEvent.RemoveListener(this, &TitleWindow::OnGPGSignInFailed);
        auth->GPGSignInSuccessEvent.AddListener(this, &TitleWindow::OnGPGSignInSuccess);
        auth->GPGSignInFailedEvent.AddListener(this, &TitleWindow::OnGPGSignInFailed);
    }
}

void TitleWindow::WhileHiding() {
    AWindowController::WhileHiding();
    if (GPGAuth* auth = GPGAuth::Instance()) {
        // Undoes the registration, so a sign-in result that arrives once the window is hiding no
        // longer calls into it.
        auth->GPGSignInSuccessEvent.RemoveListener(this, &TitleWindow::OnGPGSignInSuccess);
        auth->GPGSignInFailedEvent.RemoveListener(this, &TitleWindow::OnGPGSignInFailed);
    }
}

void TitleWindow::OnSettings() {
    engine::Transform* panel = settingsPanel.Get();
    engine::Transform* button = settingsButton.Get();
    // The target comes from the flag, not from the panel's present scale, so a press halfway
    // through the 0.4 seconds aims for the opposite end.
    const bool open = !settingsButtonState;
    if (panel) engine::tweening::Scale(*panel, glm::vec3(1.0f, open ? 1.0f : 0.0f, 1.0f), kSettingsSeconds);
    if (button) engine::tweening::RotateLocal(*button, ZRotation(open ? 90.0f : 0.0f), kSettingsSeconds);
    settingsButtonState = open;
}

void TitleWindow::OnMotion() {
    if (engine::Toggle* motion = motionToggle.Get()) PlayerSettings::SetReducedMotion(motion->IsOn() ? 0 : 1);
}

void TitleWindow::OnDisabled() {
    AWindowController::OnDisabled();
    if (engine::Transform* panel = settingsPanel.Get()) {
        // Stopped before the reset, since a running tween would go on writing the scale and could
        // leave the panel open.
        engine::tweening::KillTweensOf(panel);
        panel->SetLocalScale({1.0f, 0.0f, 1.0f});
    }
    if (engine::Transform* button = settingsButton.Get()) {
        engine::tweening::KillTweensOf(button);
        // glm takes w first here, so this is the identity rotation, the same as ZRotation(0).
        button->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Matches the closed look just set; left true, the first press on the next showing would fold
    // a panel that is already closed.
    settingsButtonState = false;
}

void TitleWindow::OnPlay(std::int32_t) {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::TitleWindow);
        frame->OpenWindow(ScreenId::AreaSelectionWindow);
    }
}

void TitleWindow::OnDaily() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::TitleWindow);
        frame->OpenWindow(ScreenId::DailyWindow);
    }
}

void TitleWindow::OnRecord() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::TitleWindow);
        frame->OpenWindow(ScreenId::RecordWindow);
    }
}

void TitleWindow::OnVisitDeveloper() { ServiceLinks::OpenDeveloperPage(); }

void TitleWindow::OnContactUs() {
    if (SendEmailScript* mail = SendEmailScript::Instance())
        mail->SendEmail("Zorbly Player Email", "Tell us your opinion: \n\n", ServiceConfig::Current().supportEmail);
}

void TitleWindow::OnGPGSignInOut() {
    GPGAuth* auth = GPGAuth::Instance();
    if (!auth) return;
    // A button the player pressed always asks: the prompt-once mode would stay
    // silent for good after one "Not now".
    if (auth->IsAuthenticated())
        auth->SignOut();
    else
        auth->SignIn();
}

void TitleWindow::OnLeaderboards() {
    if (GPGLeaderboards* boards = GPGLeaderboards::Instance()) boards->ShowLeaderboardUI();
}

void TitleWindow::OnGPGSignInSuccess() { ShowSignedIn(true); }

void TitleWindow::OnGPGSignInFailed() { ShowSignedIn(false); }

void TitleWindow::ShowSignedIn(bool signedIn) {
    if (engine::Button* leaderboards = leaderboardsButton.Get()) leaderboards->SetInteractable(signedIn);
    if (engine::Text* caption = signInCaption.Get()) caption->SetText(signedIn ? "Sign out" : "Sign in");
    if (engine::Text* hint = boardsHint.Get()) hint->Owner().SetActive(!signedIn);
}

void TitleWindow::OnFrame() {
    engine::Engine& engine = Owner().GetEngine();
    // The platform's back key: on the desktop the input mapper presses it for
    // whichever keys the player bound to going back.
    if (engine.Keys().WentDown(engine::Key::Back)) engine.Quit();
}

engine::SceneObject* TitleWindow::FieldObject(std::string_view name) const {
    // Each ref is tested before it is dereferenced, so a field that is not set falls through to
    // null.
    if (name == "musicToggle" && musicToggle) return &musicToggle->Owner();
    if (name == "soundToggle" && soundToggle) return &soundToggle->Owner();
    if (name == "motionToggle" && motionToggle) return &motionToggle->Owner();
    if (name == "settingsButton" && settingsButton) return &settingsButton->Owner();
    if (name == "settingsPanel" && settingsPanel) return &settingsPanel->Owner();
    if (name == "leaderboardsButton" && leaderboardsButton) return &leaderboardsButton->Owner();
    return nullptr;
}
