/*
 * Sets the start scale and tweens to the target on enable, then puts the saved scale back on
 * disable.
 */
#include "ui/screens/TextScaleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"

void TextScaleEffect::OnEnabled() {
    engine::Transform& transform = GetTransform();
    originalScale = transform.LocalScale();
    // The label never shows at full size before the pop.
    transform.SetLocalScale(glm::vec3(from));
    engine::tweening::ScaleFromTo(transform, glm::vec3(from), glm::vec3(to), duration).SetEase(ease);
}

void TextScaleEffect::OnDisabled() {
    engine::Transform& transform = GetTransform();
    // Stopped first, or a running tween would write over the restored scale.
    engine::tweening::KillTweensOf(&transform);
    transform.SetLocalScale(originalScale);
}
