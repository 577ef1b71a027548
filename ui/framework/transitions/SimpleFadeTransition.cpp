#include "ui/framework/transitions/SimpleFadeTransition.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace UIFramework {

void SimpleFadeTransition::Animate(engine::Transform& target, std::function<void()> callWhenFinished) {
    if (currentAction) {
        if (canvasGroup) canvasGroup->SetAlpha(endValue);
        std::function<void()> interrupted = std::exchange(currentAction, nullptr);
        interrupted();
    }
    engine::SceneObject& object = target.Owner();
    canvasGroup = object.GetComponent<engine::CanvasGroup>();
    if (canvasGroup == nullptr) canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    startValue = fadeOut ? 1.0f : 0.0f;
    endValue = fadeOut ? 0.0f : 1.0f;
    currentAction = std::move(callWhenFinished);
    timer = fadeDuration;
    canvasGroup->SetAlpha(startValue);
    shouldAnimate = true;
}

void SimpleFadeTransition::OnFrame() {
    if (!shouldAnimate) return;
    if (timer > 0.0f) {
        timer -= Owner().GetEngine().GetTime().DeltaTime();
        const float left = fadeDuration > 0.0f ? std::clamp(timer / fadeDuration, 0.0f, 1.0f) : 0.0f;
        if (canvasGroup) canvasGroup->SetAlpha(endValue + (startValue - endValue) * left);
        return;
    }
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    shouldAnimate = false;
    if (std::function<void()> action = std::exchange(currentAction, nullptr)) action();
}

}  // namespace UIFramework
