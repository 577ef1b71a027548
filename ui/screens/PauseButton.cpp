/*
 * Flips a flag on each press and shows the icon of the state just entered; the flag flips even
 * without an image.
 */
#include "ui/screens/PauseButton.h"

#include "engine/core/SceneObject.h"

void PauseButton::OnFirstFrame() {
    if (auto* image = Owner().GetComponent<engine::CanvasImage>()) imageComponent = image->RefAs<engine::CanvasImage>();
}

void PauseButton::OnPause() {
    engine::CanvasImage* image = imageComponent.Get();
    if (pauseActive) {
        if (image) image->SetReplacementSprite(playIcon);
        pauseActive = false;
    } else {
        if (image) image->SetReplacementSprite(pauseIcon);
        pauseActive = true;
    }
}
