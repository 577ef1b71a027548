/*
 * Starts a grow-and-shrink tween on enable and undoes it on disable.
 */
#include "ui/screens/LoadingEyeballEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tweening.h"

void LoadingEyeballEffect::OnEnabled() {
    engine::Transform& transform = GetTransform();
    originalScale = transform.LocalScale();
    // Each of the two loops takes half the duration: 0.3 s gives 0.15 s up and 0.15 s back.
    engine::tweening::Scale(transform, glm::vec3(to), duration * 0.5f)
        .SetEase(engine::Ease::OutQuint)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void LoadingEyeballEffect::OnDisabled() {
    engine::Transform& transform = GetTransform();
    engine::tweening::KillTweensOf(&transform);
    transform.SetLocalScale(originalScale);
}
