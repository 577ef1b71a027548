#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

// A short burst: before its first frame it throws each child outwards from
// the object's centre in a random direction of the board plane, shrinking it
// to nothing over `duration` seconds of game time. Purely a look.
class ParticleBurst final : public Behaviour {
public:
    float duration = 0.6f;
    float distance = 0.45f;
    void OnFirstFrame() override;
};

}  // namespace engine
