#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Sprite.h"

// Swaps a button's icon between pause and play each time it is pressed; the
// image's own sprite stays as it is, the icon is shown in its place.
class PauseButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Sprite pauseIcon;
    engine::Sprite playIcon;

    void OnFirstFrame() override;
    void OnPause();
    bool PauseActive() const { return pauseActive; }

private:
    engine::Ref<engine::CanvasImage> imageComponent;
    bool pauseActive = true;
};
