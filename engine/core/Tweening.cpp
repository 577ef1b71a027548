/*
 * Builds ready-made tweens for transforms, rigid bodies and model renderers. Each maker wraps a
 * getter and a setter of one property in lambdas, hands them to the current engine's tween
 * manager, and passes the resulting handle through Bind, which sets its key and lifetime link.
 * Nothing is stored here: running tweens belong to the manager, and KillTweensOf reaches them
 * again by key. An engine must be current before a maker or KillTweensOf is called.
 */
#include "engine/core/Tweening.h"

#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/RigidBody.h"

namespace engine::tweening {

namespace {

// Looked up on every call instead of cached, so a new tween goes to whichever engine is current at
// that moment.
TweenManager& Manager() { return Engine::Current()->Tweens(); }

}  // namespace

TweenHandle Bind(TweenHandle handle, const void* target, SceneObject& owner) {
    handle.SetTarget(target).SetLink(owner.Token());
    return handle;
}

TweenHandle MoveRigidBody(RigidBody& body, const glm::vec3& to, float duration) {
    // The lambdas outlive this call, so they capture a pointer by value. The body must stay at
    // this address while the tween runs. The key is the body, so killing the tweens of its
    // transform leaves this one running.
    RigidBody* b = &body;
    return Bind(Manager().To<glm::vec3>([b] { return b->Position(); }, [b](const glm::vec3& p) { b->SetPosition(p); },
                                        to, duration),
                b, body.Owner());
}

// Drives the world position, while MoveLocal drives the local one. Both share the transform as key
// with the scale, rotation and shake tweens, so killing by that key stops them all together.
TweenHandle Move(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().To<glm::vec3>([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                                        to, duration),
                t, transform.Owner());
}

TweenHandle MoveLocal(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().To<glm::vec3>([t] { return t->LocalPosition(); },
                                        [t](const glm::vec3& p) { t->SetLocalPosition(p); }, to, duration),
                t, transform.Owner());
}

TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().To<glm::vec3>([t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                                        to, duration),
                t, transform.Owner());
}

TweenHandle ScaleFromTo(Transform& transform, const glm::vec3& from, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().FromTo<glm::vec3>([t] { return t->LocalScale(); },
                                            [t](const glm::vec3& s) { t->SetLocalScale(s); }, from, to, duration),
                t, transform.Owner());
}

TweenHandle RotateLocal(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return Bind(Manager().To<glm::quat>([t] { return t->LocalRotation(); },
                                        [t](const glm::quat& q) { t->SetLocalRotation(q); }, to, duration),
                t, transform.Owner());
}

TweenHandle TintFromTo(ModelRenderer& model, const glm::vec4& from, const glm::vec4& to, float duration) {
    ModelRenderer* m = &model;
    return Bind(Manager().FromTo<glm::vec4>([m] { return m->Tint(); }, [m](const glm::vec4& tint) { m->SetTint(tint); },
                                            from, to, duration),
                m, model.Owner());
}

TweenHandle ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
    Transform* t = &transform;
    // Drawn once, when the shake is made, and passed on as its source of randomness.
    const std::uint32_t seed = Engine::Current()->GetRandom().Bits();
    return Bind(Manager().Shake([t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                                duration, strength, vibrato, randomness, fadeOut, seed),
                t, transform.Owner());
}

TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    Transform* t = &transform;
    const std::uint32_t seed = Engine::Current()->GetRandom().Bits();
    // Writes the local position, as MoveLocal does, so the two compete if they run together on one
    // transform.
    return Bind(Manager().Shake([t] { return t->LocalPosition(); },
                                [t](const glm::vec3& p) { t->SetLocalPosition(p); }, duration, strength, vibrato,
                                randomness, fadeOut, seed),
                t, transform.Owner());
}

// Matches by bare address: pass the very pointer a maker used as key, not the owning scene object.
int KillTweensOf(const void* target, bool complete) { return Manager().KillByTarget(target, complete); }

}  // namespace engine::tweening
