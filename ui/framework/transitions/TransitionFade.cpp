/*
 * Gives the scale and slide transitions their canvas group and its fade tween.
 */
#include "ui/framework/transitions/TransitionFade.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasTweening.h"

namespace UIFramework::Examples {

engine::CanvasGroup& TransitionFade::GroupOf(engine::Transform& target) {
    engine::SceneObject& object = target.Owner();
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

engine::TweenHandle TransitionFade::Start(engine::CanvasGroup& group, bool fadeOut, float duration) {
    // Set at once rather than left to the tween, so the screen does not show its old alpha before
    // the first update.
    group.SetAlpha(fadeOut ? 1.0f : 0.0f);
    return engine::tweening::Fade(group, fadeOut ? 0.0f : 1.0f, duration);
}

}  // namespace UIFramework::Examples
