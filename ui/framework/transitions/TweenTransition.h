#pragma once
#include <functional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "ui/framework/ATransitionComponent.h"

namespace UIFramework::Examples {

// A transition made of tweens. The tweens belong to the tween manager and
// are keyed by what they animate, so a transition keeps no state between runs.
class TweenTransition : public ATransitionComponent {
public:
    void Animate(engine::Transform& target, std::function<void()> callWhenFinished) final;

    // Starts the tweens (the fade first, if any) and returns them.
    virtual std::vector<engine::TweenHandle> AnimateRoutine(engine::Transform& target,
                                                            std::function<void()> callWhenFinished) = 0;
};

}  // namespace UIFramework::Examples
