#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LoadingWindowProperties.h"
#include "ui/framework/AWindowController.h"
#include "ui/screens/ScreenFields.h"

// Covers the screen while a level loads or unloads, and at start-up: its
// eyes come on one after another over the run's duration, the full row is
// held for the finish-up duration, and then the run's callback is called;
// the first run after start-up signs in to the game services and hands
// over to the title window instead.
class LoadingWindow : public UIFramework::AWindowController<LoadingWindowProperties>, public ScreenFields {
public:
    // Editor-set: the eyes are its direct children, in display order.
    engine::Ref<engine::Transform> loading_eyes;

    void OnFrame() override;
    // A run counts frame time until it has finished.
    bool NeedsFrames() const override { return startLoading || finishUpLoading; }
    engine::SceneObject* FieldObject(std::string_view name) const override;
    // How many eyes are on.
    int EyesShown() const;

protected:
    void OnPropertiesSet() override;

private:
    std::int32_t childIndex = 0;
    float counter = 0.0f;
    bool startLoading = false;
    bool finishUpLoading = false;
    bool firstTimeLoading = true;
};
