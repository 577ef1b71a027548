#pragma once
#include "engine/core/Behaviour.h"

// Destroys its scene object once the score text on the same object has had
// its time: the delay is that text's alive duration, read before the first frame.
class DestroyDelayed : public engine::Behaviour {
public:
    void OnFirstFrame() override;

private:
    engine::Routine DestroyAfter(float dur);

    float duration = 0.0f;
};
