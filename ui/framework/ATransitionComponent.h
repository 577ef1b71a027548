#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace UIFramework {

// Shows or hides a screen with an animation. Animate animates `target` (the
// screen's own transform) and calls `callWhenFinished` once, when the
// animation has completed.
class ATransitionComponent : public engine::Behaviour {
public:
    virtual void Animate(engine::Transform& target, std::function<void()> callWhenFinished) = 0;
};

}  // namespace UIFramework
