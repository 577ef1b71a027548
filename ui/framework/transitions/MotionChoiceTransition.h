#pragma once
#include <functional>

#include "ui/framework/ATransitionComponent.h"

namespace UIFramework {

// Plays one of two transitions of the same screen, chosen when each run
// starts: the still one while `reduced` says the player wants less motion,
// else the moving one. A run already under way is not switched.
class MotionChoiceTransition : public ATransitionComponent {
public:
    void SetMoving(ATransitionComponent* moving) { moving_ = moving; }
    void SetStill(ATransitionComponent* still) { still_ = still; }
    void SetReduced(std::function<bool()> reduced) { reduced_ = std::move(reduced); }

    void Animate(engine::Transform& target, std::function<void()> callWhenFinished) override;

private:
    ATransitionComponent* moving_ = nullptr;
    ATransitionComponent* still_ = nullptr;
    std::function<bool()> reduced_;
};

}  // namespace UIFramework
