#pragma once
#include "engine/core/Behaviour.h"

// Destroys its scene object `duration` seconds of game time after its first frame.
class DestroyDelayedGeneric : public engine::Behaviour {
public:
    float duration = 1.0f;

    void OnFirstFrame() override;

private:
    engine::Routine DestroyAfter(float dur);
};
