#pragma once
#include <cstddef>
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// A component with an enabled flag and hooks the engine calls. The order of
// the hooks within a frame is Engine::Advance's; a behaviour's own hooks come
// in this order over its life: on creation (once, when its object is first
// active), when enabled, before its first frame (once), then every physics
// step / every frame / after every frame's updates while active and enabled,
// when disabled, and when destroyed (once).
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a timed routine owned by this behaviour; it runs at once up to its
    // first wait. It stops when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks, named for when they are called. The frame's three hooks note
    // when a behaviour leaves them as they are here, so the engine stops
    // calling them.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { unusedFrameHooks_ |= kFrameHook; }
    virtual void OnPhysicsStep() { unusedFrameHooks_ |= kPhysicsStepHook; }
    virtual void OnAfterFrame() { unusedFrameHooks_ |= kAfterFrameHook; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // Another collider entered a trigger volume of this object (or this
    // object's collider entered the other's trigger).
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    // A solid collider of this object began touching another solid collider.
    virtual void OnCollisionBegan(Collider& /*other*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Asked when a loop could rest (nothing newly drawn, no input): true
    // while this behaviour's frame hooks change something over time that the
    // picture need not show yet (a countdown, a clip in a still stretch).
    // Tweens and timed routines are counted by the engine itself.
    virtual bool NeedsFrames() const { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    static constexpr std::uint8_t kFrameHook = 1, kPhysicsStepHook = 2, kAfterFrameHook = 4;
    static constexpr std::uint8_t kFrameHooks = kFrameHook | kPhysicsStepHook | kAfterFrameHook;
    std::uint8_t unusedFrameHooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookLive_ = false;
    bool pendingStart_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
