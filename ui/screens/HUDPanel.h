#pragma once
#include <array>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/framework/APanelController.h"
#include "ui/framework/PanelProperties.h"
#include "ui/screens/ScreenFields.h"

// The score panel over the board during play: the current score, the
// snake's length, the best score, and the pause and resume buttons (one of
// them shown at a time).
class HUDPanel : public UIFramework::APanelController<UIFramework::PanelProperties>, public ScreenFields {
public:
    // Editor-set.
    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::Text> bestScoreText;
    engine::Ref<engine::Text> lengthText;
    // 0: the pause button, 1: the resume button.
    std::array<engine::Ref<engine::SceneObject>, 2> pausePlayButtons;

    // Both buttons: pauses a running game, or resumes the paused one.
    void OnPause();
    void OnCurrentScoreUpdated();
    void OnSnakeLengthUpdated();
    void OnBestScoreUpdated();

    bool IsPaused() const { return isPaused; }
    engine::SceneObject* FieldObject(std::string_view name) const override;

protected:
    void OnPropertiesSet() override;

private:
    void ShowPauseButton(bool pause);

    bool init = false;
    bool isPaused = false;
};
