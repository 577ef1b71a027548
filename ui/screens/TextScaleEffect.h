#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"

// Pops a label in each time it is switched on: from `from` to `to` times
// in `duration` seconds. Switched off, it is back at its own scale.
class TextScaleEffect : public engine::Behaviour {
public:
    float duration = 0.3f;
    float to = 1.0f;
    float from = 0.25f;
    engine::Ease ease = engine::Ease::OutBack;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec3 originalScale{1.0f};
};
