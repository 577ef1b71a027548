/*
 * Plays one clip at a time and switches between clips on triggers, with Step doing the work of a
 * frame. States are referred to by their index in states_, so a state must be added before a
 * transition names it. The value kAnyState serves three ends: no state entered yet, a name not
 * found, and a transition open to every state. NeedsFrames repeats the conditions Step acts on, so
 * a change to one usually needs the same change in the other.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast stops a byte above 127 from being sign-extended where char is signed, which
        // would flip the upper 24 bits and make the id differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
}

bool Animator::AddTransition(std::string_view from, std::string_view trigger, std::string_view to) {
    const int fromState = FindState(from);
    const int toState = FindState(to);
    if (fromState == kAnyState || toState == kAnyState) {
        Log::Error("Animator on \"" + Owner().Name() + "\": no state \"" +
                   std::string(fromState == kAnyState ? from : to) + "\" for the transition on \"" +
                   std::string(trigger) + "\"");
        return false;
    }
    transitions_.push_back({fromState, StringToHash(trigger), toState});
    return true;
}

bool Animator::AddTransitionFromAnyState(std::string_view trigger, std::string_view to) {
    const int toState = FindState(to);
    if (toState == kAnyState) {
        Log::Error("Animator on \"" + Owner().Name() + "\": no state \"" + std::string(to) +
                   "\" for the transition on \"" + std::string(trigger) + "\"");
        return false;
    }
    transitions_.push_back({kAnyState, StringToHash(trigger), toState});
    return true;
}

void Animator::SetTrigger(int id) {
    // Each id is held once, so setting a trigger twice before it is used still causes one
    // transition.
    if (!IsTriggerSet(id)) triggers_.push_back(id);
}

void Animator::ResetTrigger(int id) { triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), id), triggers_.end()); }

bool Animator::IsTriggerSet(int id) const { return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end(); }

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return current_ == kAnyState ? none : states_[static_cast<std::size_t>(current_)].name;
}

void Animator::Step(float dt) {
    if (states_.empty()) return;
    if (current_ == kAnyState) Enter(0);
    // At most one transition is taken per step, and other set triggers wait for later ones. A
    // transition from any state may lead to the current state, which then restarts from time 0.
    for (const Transition& transition : transitions_) {
        if ((transition.from == current_ || transition.from == kAnyState) && IsTriggerSet(transition.trigger)) {
            ResetTrigger(transition.trigger);
            Enter(transition.to);
            break;
        }
    }
    const State& state = states_[static_cast<std::size_t>(current_)];
    time_ = std::max(0.0f, time_ + dt * state.speed);
    if (!state.clip || finished_) return;
    if (state.clip->Loops()) {
        state.clip->Apply(Owner(), time_);
        return;
    }
    // The time is capped so that an overshoot writes the end values, and finished_ is set only
    // after that write. With length 1, a step from 0.95 to 1.05 applies the clip at 1 and is the
    // last to write.
    state.clip->Apply(Owner(), std::min(time_, state.clip->Length()));
    finished_ = time_ >= state.clip->Length();
}

bool Animator::NeedsFrames() const {
    if (states_.empty()) return false;
    if (current_ == kAnyState) return true;
    for (const Transition& transition : transitions_)
        if ((transition.from == current_ || transition.from == kAnyState) && IsTriggerSet(transition.trigger))
            return true;
    const State& state = states_[static_cast<std::size_t>(current_)];
    // With the time scale at 0 a clip on scaled time asks for no frames, but a usable trigger has
    // already returned true above.
    const bool clockMoves = unscaledTime_ || Owner().GetEngine().TimeScale() > 0.0f;
    return state.clip && !finished_ && state.speed != 0.0f && clockMoves;
}

void Animator::OnEnabled() {
    // This alone restarts the machine: the next Step sees no current state and calls Enter(0),
    // which resets time_ and finished_.
    current_ = kAnyState;
    triggers_.clear();
}

void Animator::OnFrame() {
    const Time& time = Owner().GetEngine().GetTime();
    Step(unscaledTime_ ? time.unscaledDeltaTime : time.deltaTime);
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return kAnyState;
}

// `state` must be a valid index. Step passes 0 only when states exist, and otherwise a target that
// was checked when its transition was added.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0.0f;
    finished_ = false;
    if (const auto& clip = states_[static_cast<std::size_t>(state)].clip) clip->ReportMissingTargets(Owner());
}

}  // namespace engine
