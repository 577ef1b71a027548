#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace UIFramework::Examples {

// The optional fade of the tween transitions: the screen's canvas group goes
// from opaque to transparent for a hide, the other way for a show, with the
// default ease and update settings (so it follows the time scale).
class TransitionFade {
public:
    // The canvas group on the target's object, added if it has none.
    static engine::CanvasGroup& GroupOf(engine::Transform& target);
    // Sets the start alpha and starts the fade.
    static engine::TweenHandle Start(engine::CanvasGroup& group, bool fadeOut, float duration);
};

}  // namespace UIFramework::Examples
