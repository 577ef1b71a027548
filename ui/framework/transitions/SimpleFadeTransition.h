#pragma once
#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/ATransitionComponent.h"

namespace UIFramework {

// Fades the screen's canvas group in (transparent to opaque) or out, by the
// scaled frame time, so it stands still while the game is paused. It
// completes in the frame after its time has run out, leaving the alpha at 1
// either way. A new run completes the one still running at once, first.
class SimpleFadeTransition : public ATransitionComponent {
public:
    float FadeDuration() const { return fadeDuration; }
    void SetFadeDuration(float seconds) { fadeDuration = seconds; }
    bool FadeOut() const { return fadeOut; }
    void SetFadeOut(bool out) { fadeOut = out; }

    // Adds a canvas group to the target's object if it has none.
    void Animate(engine::Transform& target, std::function<void()> callWhenFinished) override;

protected:
    void OnFrame() override;

private:
    float fadeDuration = 0.5f;
    bool fadeOut = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float timer = 0.0f;
    std::function<void()> currentAction;
    float startValue = 0.0f;
    float endValue = 1.0f;
    bool shouldAnimate = false;
};

}  // namespace UIFramework
