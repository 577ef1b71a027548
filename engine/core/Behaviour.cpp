/*
 * Turns changes of the enabled flag into hook calls and hands routines to the engine. While the
 * behaviour is not yet created, or its object is deferred or inactive, only the flag is stored.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneObject& object = Owner();
    if (!created_ || object.hooksDeferred_ || !object.ActiveInHierarchy()) return;
    if (enabled && !enabledHookLive_) {
        enabledHookLive_ = true;
        // The engine's hook byte is refreshed before the hook runs, so a hook that toggles the
        // behaviour again leaves the latest state behind.
        object.GetEngine().NoteHookState(*this);
        OnEnabled();
        object.GetEngine().QueueFirstFrame(*this);
    } else if (!enabled && enabledHookLive_) {
        enabledHookLive_ = false;
        object.GetEngine().NoteHookState(*this);
        OnDisabled();
    }
}

bool Behaviour::IsActiveAndEnabled() const { return enabledHookLive_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Owner().GetEngine().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { Owner().GetEngine().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { Owner().GetEngine().Routines().StopOwnedBy(*this); }

}  // namespace engine
