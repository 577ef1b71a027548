/*
 * Without a still transition the moving one plays even under reduced motion; with neither set, the
 * callback runs at once.
 */
#include "ui/framework/transitions/MotionChoiceTransition.h"

namespace UIFramework {

void MotionChoiceTransition::Animate(engine::Transform& target, std::function<void()> callWhenFinished) {
    ATransitionComponent* chosen = reduced_ && reduced_() && still_ ? still_ : moving_;
    if (chosen)
        chosen->Animate(target, std::move(callWhenFinished));
    else if (callWhenFinished)
        callWhenFinished();
}

}  // namespace UIFramework
