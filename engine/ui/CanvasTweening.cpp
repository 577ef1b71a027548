/*
 * Builds tweens for canvas elements from a getter, a setter, a target and a duration, then binds
 * each one to a key and an owning object. The lambdas hold raw pointers to the element, so the
 * bond to its owner is what keeps a tween from running on after it.
 */
#include "engine/ui/CanvasTweening.h"

#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::tweening {

namespace {

// Needs a current engine: the pointer is used unchecked.
TweenManager& Manager() { return Engine::Current()->Tweens(); }

// A tween of one component of the local scale.
TweenHandle ScaleAxis(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().To<float>([t, axis] { return t->LocalScale()[axis]; },
                                    [t, axis](const float& value) {
                                        // The whole scale is read afresh and one axis replaced, so
                                        // ScaleX and ScaleY can run on the same transform together
                                        // without undoing each other.
                                        glm::vec3 s = t->LocalScale();
                                        s[axis] = value;
                                        t->SetLocalScale(s);
                                    },
                                    to, duration),
                t, transform.Owner());
}

}  // namespace

TweenHandle AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return Bind(Manager().To<glm::vec2>([r] { return r->AnchoredPosition(); },
                                        [r](const glm::vec2& p) { r->SetAnchoredPosition(p); }, to, duration),
                &rect.GetTransform(), rect.Owner());
}

TweenHandle Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    // SetAlpha clamps what the tween writes, so a target of 1.5 holds the group at 1 once the
    // value gets there.
    return Bind(Manager().To<float>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, to, duration),
                g, group.Owner());
}

TweenHandle ScaleX(Transform& transform, float to, float duration) { return ScaleAxis(transform, 0, to, duration); }

TweenHandle ScaleY(Transform& transform, float to, float duration) { return ScaleAxis(transform, 1, to, duration); }

}  // namespace engine::tweening
