/*
 * Forwards to AnimateRoutine and drops the returned handles, since the end is reported through the
 * callback.
 */
#include "ui/framework/transitions/TweenTransition.h"

#include <utility>

namespace UIFramework::Examples {

void TweenTransition::Animate(engine::Transform& target, std::function<void()> callWhenFinished) {
    AnimateRoutine(target, std::move(callWhenFinished));
}

}  // namespace UIFramework::Examples
