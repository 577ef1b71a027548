#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenManager.h"

namespace engine {

class ModelRenderer;
class RigidBody;
class SceneObject;
class Transform;

// Tweens of scene objects, made on the current engine's TweenManager. The
// target key of each tween is the address of the Transform or RigidBody it
// animates (so KillTweensOf(&transform) stops them), and each tween is linked
// to its scene object, so it dies with the object. Every maker uses the
// manager's default ease and update kind unless the handle is told otherwise.
namespace tweening {

TweenHandle MoveRigidBody(RigidBody& body, const glm::vec3& to, float duration);
TweenHandle Move(Transform& transform, const glm::vec3& to, float duration);
TweenHandle MoveLocal(Transform& transform, const glm::vec3& to, float duration);
TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration);
TweenHandle ScaleFromTo(Transform& transform, const glm::vec3& from, const glm::vec3& to, float duration);
TweenHandle RotateLocal(Transform& transform, const glm::quat& to, float duration);
// Fades a model's tint from `from` to `to`; keyed by the model renderer.
TweenHandle TintFromTo(ModelRenderer& model, const glm::vec4& from, const glm::vec4& to, float duration);
// Shakes the local scale around its value when the shake begins, and ends on it.
TweenHandle ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut);
TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut);
// Keys a tween by `target` and links it to `owner`, as every maker here does.
TweenHandle Bind(TweenHandle handle, const void* target, SceneObject& owner);
// Kills every tween whose target key is `target`; returns how many.
int KillTweensOf(const void* target, bool complete = false);

}  // namespace tweening
}  // namespace engine
