#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// Restart plays every loop from the start; Yoyo plays every second loop
// backwards.
enum class LoopType { Restart, Yoyo };

// Which of the engine's two update walks advances a tween: once per frame,
// or once per fixed physics step.
enum class TweenUpdateKind { Frame, PhysicsStep };

// The time model shared by every tween, sequence and shake.
//
// A tween's timeline is its delay followed by `loops` passes of `duration`
// seconds. Step(dt) moves along it (consuming the delay first, carrying the
// overshoot of a pass into the next one, finishing exactly at the end of the
// last pass); Goto(time) puts the playhead at a time of the timeline. What
// the playhead means for the target is left to the subclass, which is told
// when to read its start values (Begin) and where to draw itself (Render).
//
// Settings are meant to be made before the first step; the ones that shape
// the timeline (delay, loops) only affect the part not yet played.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetDelay(float seconds);
    // Sequences do not ease their own timeline; the setting is ignored there.
    void SetEase(Ease ease) { ease_ = ease; }
    // count < 0 loops without end; 0 is taken as 1.
    void SetLoops(int count, LoopType type = LoopType::Restart);
    // End value = start value + the given value (for rotations: start * value).
    void SetRelative(bool relative) { relative_ = relative; }
    // Rounds every component of the value to a whole number (not rotations).
    void SetSnapping(bool snapping) { snapping_ = snapping; }
    void SetUpdateKind(TweenUpdateKind kind) { updateKind_ = kind; }
    // An independent tween is stepped with unscaled time.
    void SetIndependentOfTimeScale(bool independent) { independent_ = independent; }
    // The key that TweenManager::KillByTarget matches; nullptr matches nothing.
    void SetTarget(const void* key) { target_ = key; }
    // Once the token is no longer alive the tween is killed without
    // completing at its next step, and it never writes its target again.
    void SetLink(LifeTokenPtr token) { link_ = std::move(token); }
    // Runs once, when the last pass ends or the tween is killed completing.
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    // Runs after every write of the target, the final one included.
    void OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }

    // Advances by dt seconds unless the tween is paused, finished or killed.
    void Step(float dt);
    // Puts the playhead at `time` seconds of the timeline (delay included).
    // Forwards it plays everything in between, as Step does; backwards, or on
    // a finished tween, it jumps there without completion callbacks. This is
    // how a sequence drives its children.
    void Goto(float time);
    // Back to the start of the timeline, not finished; if the start values
    // were read, the target shows them again. No completion callback runs.
    void Rewind();
    // complete = true: the target jumps to its final value (the end of the
    // last pass; for an endless tween the end of the current pass) and the
    // completion callback runs. complete = false: the target stays where it
    // is and no callback runs. Either way the tween is then inactive.
    void Kill(bool complete);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_ && !finished_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    // Seconds of the timeline played so far, delay included.
    float Elapsed() const;
    float Delay() const { return delay_; }
    float Duration() const { return duration_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    // Delay plus all passes; infinity for an endless tween.
    float TotalDuration() const;
    TweenUpdateKind UpdateKind() const { return updateKind_; }
    bool IsIndependentOfTimeScale() const { return independent_; }

    // True if this tween, or for a sequence any of its children, has the key.
    virtual bool Targets(const void* key) const;
    // False once a linked token (its own or, for a sequence, a child's) died.
    virtual bool LinksAlive() const;

protected:
    // Float sums of steps rarely land on a duration exactly (ten 0.02 s steps
    // add up to a hair under or over 0.2 s). A delay or pass this close to its
    // end counts as over, so a duration that is a whole number of steps takes
    // exactly that many steps.
    static constexpr float kTimeEpsilon = 1e-5f;

    Tween() = default;

    // Back to a fresh, playing tween with default settings and no callbacks.
    void ResetTimeline(float duration);
    void SetDuration(float duration) { duration_ = duration; }
    bool HasBegun() const { return begun_; }
    Ease GetEase() const { return ease_; }
    bool IsRelative() const { return relative_; }
    bool IsSnapping() const { return snapping_; }

    // Reads the start values; called once, when the delay has first passed.
    virtual void Begin() = 0;
    // Shows the state at `position` seconds into a forward pass (a backward
    // pass of a yoyo counts down). `progress` is position / duration, or for
    // a tween of no duration 1 on a forward pass and 0 on a backward one.
    // `jump` is true when the playhead moves there without playing what lies
    // in between.
    virtual void Render(float position, float progress, bool jump) = 0;
    // Called when a pass that is not the last one ends: `end` is where that
    // pass ended and `next` where the next one begins (both as positions of
    // a forward pass).
    virtual void OnPassEnd(float end, float next);
    // Drops the target's accessors, so a recycled tween holds nothing.
    virtual void ReleaseTarget() = 0;

private:
    friend class TweenManager;

    // Back to a fresh tween holding no callbacks; run by the manager when it
    // takes the tween back.
    void Recycle();

    void Advance(float dt);
    void PassDelay();
    void JumpTo(float time);
    // Skips the whole passes in passTime_, at most up to the last pass.
    void SkipPasses();
    void PlayToEnd();
    void RenderCurrent(bool jump);
    void Finish();
    bool InLastPass() const { return loops_ > 0 && completedPasses_ >= loops_ - 1; }
    bool PassEnded() const;
    float PassPosition(int pass, float time) const;

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    TweenUpdateKind updateKind_ = TweenUpdateKind::Frame;
    bool relative_ = false;
    bool snapping_ = false;
    bool independent_ = false;
    const void* target_ = nullptr;
    LifeTokenPtr link_;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;

    float delayTime_ = 0.0f;
    int completedPasses_ = 0;
    float passTime_ = 0.0f;
    bool begun_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool finishing_ = false;

    // Bookkeeping of the owning manager.
    std::uint32_t slot_ = 0;
};

}  // namespace engine
