#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/ControlsPanelProperties.h"
#include "ui/framework/APanelController.h"
#include "ui/screens/ScreenFields.h"

// The on-screen arrow buttons that steer the snake of the level loaded,
// and, while the game is paused, a restart of the game in the same area and
// a way home.
class ControlsPanel : public UIFramework::APanelController<ControlsPanelProperties>, public ScreenFields {
public:
    // Editor-set: the restart button, shown only while the game is paused.
    engine::Ref<engine::SceneObject> restartButton;
    // Editor-set: the home button, shown only while the game is paused.
    engine::Ref<engine::SceneObject> homeButton;

    // `dir` is a PlayerDirection value: 0 left, 1 up, 2 right, 3 down.
    void OnArrow(std::int32_t dir);
    // Refused while the game runs; from the paused state the game is given
    // up and a new one starts in the same area (the game manager's
    // RestartFromPause).
    void OnRestart();
    // Refused unless the game is paused; then the game is given up and the
    // title window comes back (the game manager's HomeFromPause).
    void OnHome();
    void OnFrame() override;
    engine::SceneObject* FieldObject(std::string_view name) const override {
        if (name == "restartButton") return restartButton.Get();
        return name == "homeButton" ? homeButton.Get() : nullptr;
    }
};
