/*
 * Keeps an object's effective active state and runs its behaviours' hooks when that state changes.
 * Attaching a component, switching the object and changing its parent lead to the same hook order:
 * created once, then enabled, then queued for the first frame. RefreshActive carries a change down
 * the tree, parents before children. Hooks can themselves change the object, so its state is
 * tested again after OnCreated, and the flags are set before the hooks they guard.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/RigidBody.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine),
      scene_(&scene),
      name_(std::move(name)),
      id_(engine.nextObjectId_++),
      transform_(*this),
      token_(std::make_shared<LifeToken>()) {}

// Those who hold the token can still read it after the object is gone.
SceneObject::~SceneObject() { token_->alive = false; }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    if (dynamic_cast<RigidBody*>(&added)) {
        hasRigidBody_ = true;
        // OnRigidBody now answers true for this object and those below it, so the change is
        // stamped.
        transform_.MarkChanged();
    }
    components_.push_back(std::move(component));
    scene_->NoteContentsChange();
    engine_.physics_.OnComponentAdded(added);
    auto* behaviour = dynamic_cast<Behaviour*>(&added);
    if (!behaviour) return;
    engine_.RegisterBehaviour(*behaviour);
    // An inactive object's behaviour gets its hooks later, from RunActivationHooks.
    if (hooksDeferred_ || !activeInHierarchy_) return;
    behaviour->created_ = true;
    behaviour->OnCreated();
    // OnCreated may have disabled the behaviour, switched the object off or already led to the
    // enabled hook.
    if (behaviour->enabled_ && activeInHierarchy_ && !behaviour->enabledHookLive_) {
        behaviour->enabledHookLive_ = true;
        engine_.NoteHookState(*behaviour);
        behaviour->OnEnabled();
        engine_.QueueFirstFrame(*behaviour);
    }
}

bool SceneObject::OnRigidBody() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (t->Owner().hasRigidBody_) return true;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.MarkChanged();
    RefreshActive(true);
}

void SceneObject::OnParentChanged() {
    Transform* parent = transform_.Parent();
    // The scene is changed before the refresh, so the hooks it runs come after the move.
    if (parent && &parent->Owner().GetScene() != scene_) engine_.MoveToScene(*this, parent->Owner().GetScene());
    RefreshActive(true);
}

void SceneObject::RefreshActive(bool runHooks) {
    const Transform* parent = transform_.Parent();
    const bool parentActive = parent ? parent->Owner().activeInHierarchy_ : true;
    // With activeSelf_ true under an inactive parent the result is false; a requested destruction
    // also forces false.
    const bool now = activeSelf_ && parentActive && !destroyRequested_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        transform_.MarkChanged();
        if (runHooks && !hooksDeferred_) {
            if (now)
                RunActivationHooks();
            else
                RunDeactivationHooks();
        }
    }
    // Hooks may change the hierarchy, so walk by index.
    for (std::size_t i = 0; i < transform_.ChildCount(); ++i) transform_.GetChild(i)->Owner().RefreshActive(runHooks);
}

void SceneObject::RunActivationHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (!behaviour) continue;
        if (!behaviour->created_) {
            behaviour->created_ = true;
            behaviour->OnCreated();
        }
        if (behaviour->enabled_ && activeInHierarchy_ && !behaviour->enabledHookLive_) {
            behaviour->enabledHookLive_ = true;
            engine_.NoteHookState(*behaviour);
            behaviour->OnEnabled();
            engine_.QueueFirstFrame(*behaviour);
        }
    }
}

void SceneObject::RunDeactivationHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (!behaviour) continue;
        // Routines are stopped even for a behaviour whose enabled hook is not live, and before
        // OnDisabled runs.
        engine_.routines_.StopOwnedBy(*behaviour);
        if (behaviour->enabledHookLive_) {
            behaviour->enabledHookLive_ = false;
            engine_.NoteHookState(*behaviour);
            behaviour->OnDisabled();
        }
    }
}

}  // namespace engine
