#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

// A state machine of clips on a canvas element. Each state plays a clip on
// the animator's object and the objects below it; transitions leave a state
// (or any state) for another when their trigger is set. A trigger stays set
// until a transition uses it, so a trigger set before it applies waits.
//
// Every frame (scaled time, unless told otherwise) the animator enters its
// entry state (the first added) if it has just been enabled; takes the first
// transition, in the order added, whose trigger is set; then advances the
// current state's time by the frame and writes its clip's values. So a
// trigger set on the frame an animator is enabled counts at once, and the
// frame that enters a state counts towards its time.
// A non-looping clip that has reached its end writes its last values once
// and then leaves the properties alone, so tweens may move them afterwards.
class Animator final : public Behaviour {
public:
    // The id of a trigger or state name.
    static int StringToHash(std::string_view name);

    // A state playing `clip` (none: a state that animates nothing) at `speed`.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    // False (logged) when either state is unknown.
    bool AddTransition(std::string_view from, std::string_view trigger, std::string_view to);
    bool AddTransitionFromAnyState(std::string_view trigger, std::string_view to);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    // The current state's name; empty before the first frame.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds of the current state, times its speed.
    float StateTime() const { return time_; }

    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUsesUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // One frame of `dt` seconds, as described above; the engine's frame calls
    // it, and tests may too.
    void Step(float dt);

    // While a clip of the current state plays on a clock that moves, before
    // the entry state is entered, and while a set trigger leads somewhere.
    bool NeedsFrames() const override;

protected:
    // Back to the entry state with no trigger set.
    void OnEnabled() override;
    void OnFrame() override;

private:
    static constexpr int kAnyState = -1;
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
    };
    struct Transition {
        int from;
        int trigger;
        int to;
    };

    int FindState(std::string_view name) const;
    void Enter(int state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> triggers_;
    int current_ = kAnyState;
    float time_ = 0.0f;
    bool finished_ = false;
    bool unscaledTime_ = false;
};

}  // namespace engine
