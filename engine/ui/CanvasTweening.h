#pragma once
#include <glm/vec2.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Transform;

// Tweens of canvas elements, made on the current engine's TweenManager with
// its default ease and update kind, each linked to the element's object so
// it dies with it. A rect transform is the element's transform: tweens of
// its anchored position are keyed by the object's Transform, like the
// scale tweens, so KillTweensOf(&transform) stops every motion of the
// element. Fades are keyed by their canvas group.
namespace tweening {

TweenHandle AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
TweenHandle Fade(CanvasGroup& group, float to, float duration);
TweenHandle ScaleX(Transform& transform, float to, float duration);
TweenHandle ScaleY(Transform& transform, float to, float duration);

}  // namespace tweening
}  // namespace engine
