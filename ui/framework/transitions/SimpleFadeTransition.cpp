/*
 * Animate settles an unfinished run and sets the start alpha; OnFrame then moves the alpha frame
 * by frame and reports the end. shouldAnimate gates that work, and currentAction holds the
 * callback until OnFrame or the next Animate hands it over.
 */
#include "ui/framework/transitions/SimpleFadeTransition.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace UIFramework {

void SimpleFadeTransition::Animate(engine::Transform& target, std::function<void()> callWhenFinished) {
    if (currentAction) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(endValue);
        // Cleared before the call so that the callback cannot be run twice.
        std::function<void()> interrupted = std::exchange(currentAction, nullptr);
        interrupted();
    }
    engine::SceneObject& object = target.Owner();
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &object.AddComponent<engine::CanvasGroup>();
    canvasGroup = group->RefAs<engine::CanvasGroup>();
    startValue = fadeOut ? 1.0f : 0.0f;
    endValue = fadeOut ? 0.0f : 1.0f;
    currentAction = std::move(callWhenFinished);
    timer = fadeDuration;
    group->SetAlpha(startValue);
    shouldAnimate = true;
}

void SimpleFadeTransition::OnFrame() {
    if (!shouldAnimate) return;
    if (timer > 0.0f) {
        timer -= Owner().GetEngine().GetTime().DeltaTime();
        // A 0.5 s fade-in with 0.125 s to go gives left = 0.25 and alpha 1 - 0.25 = 0.75; the
        // clamp covers a last step that takes the timer below zero.
        const float left = fadeDuration > 0.0f ? std::clamp(timer / fadeDuration, 0.0f, 1.0f) : 0.0f;
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(endValue + (startValue - endValue) * left);
        return;
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1.0f);
    shouldAnimate = false;
    if (std::function<void()> action = std::exchange(currentAction, nullptr)) action();
}

}  // namespace UIFramework
