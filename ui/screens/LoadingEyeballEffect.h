#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// Pulses a loading eye once when it is switched on: it grows to `to` and
// back within `duration` seconds. Switched off, it is back at its own scale.
class LoadingEyeballEffect : public engine::Behaviour {
public:
    float duration = 0.3f;
    // Absolute scale at the peak, not a factor of the eye's own.
    float to = 1.25f;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec3 originalScale{1.0f};
};
