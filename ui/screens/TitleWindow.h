#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/AWindowController.h"
#include "ui/framework/WindowProperties.h"
#include "ui/screens/ScreenFields.h"

// The main menu: play, a fold-out settings panel with the music, sound and
// motion toggles, the leaderboards (usable only while signed in), sign-in and
// sign-out, the developer's page and a contact mail. It may bring up the
// rate-us popup when shown, and the back key quits the game from here.
class TitleWindow : public UIFramework::AWindowController<UIFramework::WindowProperties>, public ScreenFields {
public:
    // Editor-set.
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> soundToggle;
    // On for the full motion, off for short fades instead of shakes and
    // slides (the saved reduced-motion setting).
    engine::Ref<engine::Toggle> motionToggle;
    // Turns a quarter turn as the panel opens.
    engine::Ref<engine::Transform> settingsButton;
    // Unfolds vertically; closed at scale (1, 0, 1).
    engine::Ref<engine::Transform> settingsPanel;
    engine::Ref<engine::Button> leaderboardsButton;
    // The sign-in button's caption: "Sign in", or "Sign out" while signed in.
    engine::Ref<engine::Text> signInCaption;
    // Says why the leaderboards button is off; shown exactly while it is.
    engine::Ref<engine::Text> boardsHint;

    void OnSettings();
    // The motion toggle changed: saves the reduced-motion setting it shows.
    void OnMotion();
    // The argument is not used.
    void OnPlay(std::int32_t level);
    // The daily challenge's window, and the player's record.
    void OnDaily();
    void OnRecord();
    void OnVisitDeveloper();
    void OnContactUs();
    void OnGPGSignInOut();
    void OnLeaderboards();
    void OnGPGSignInSuccess();
    void OnGPGSignInFailed();

    bool SettingsOpen() const { return settingsButtonState; }
    void OnFrame() override;
    void OnDisabled() override;
    engine::SceneObject* FieldObject(std::string_view name) const override;

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;

private:
    // The leaderboards button usable, the sign-in caption and the hint under
    // the boards as they are for a player signed in or not.
    void ShowSignedIn(bool signedIn);

    bool settingsButtonState = false;
};
