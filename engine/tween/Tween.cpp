/*
 * Tracks a tween's time as delay spent, passes completed and time within the current pass, and
 * turns that into Render calls. Step and a forward Goto run through Advance, which handles pass
 * ends in order and closes with Finish. Other Goto calls rewind or jump, and a completing Kill
 * goes through PlayToEnd. Rendering and callbacks can kill the tween, so IsActive is asked again
 * before going on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// More pass ends than this in one step or kill only come from a step far
// longer than the passes (or passes far too short to count): the passes in
// between are then skipped whole, without their pass-end work.
constexpr int kMaxPassEndsAtOnce = 1000;

// Passes are counted modulo this (even) number once they are skipped in
// bulk, so the count cannot overflow and a yoyo keeps its direction.
constexpr double kPassCountWrap = 1073741824.0;

}  // namespace

void Tween::SetDelay(float seconds) { delay_ = std::max(0.0f, seconds); }

void Tween::SetLoops(int count, LoopType type) {
    // Leaves loops_ at -1 for endless or at least 1; a count of 0 means one pass.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
}

float Tween::Elapsed() const {
    // With a delay of 1, passes of 2, one pass done and 1 into the next, this is 1 + 2 + 1 = 4.
    return delayTime_ + static_cast<float>(completedPasses_) * duration_ + passTime_;
}

float Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(loops_);
}

bool Tween::Targets(const void* key) const { return key != nullptr && target_ == key; }

bool Tween::LinksAlive() const { return !link_ || link_->alive; }

void Tween::OnPassEnd(float, float) {}

void Tween::ResetTimeline(float duration) {
    // The settings go back to their defaults as well, so delay, loops, ease and callbacks must be
    // set after this call.
    duration_ = std::max(0.0f, duration);
    delay_ = 0.0f;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = Ease::Linear;
    updateKind_ = TweenUpdateKind::Frame;
    relative_ = false;
    snapping_ = false;
    independent_ = false;
    target_ = nullptr;
    link_.reset();
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    delayTime_ = 0.0f;
    completedPasses_ = 0;
    passTime_ = 0.0f;
    begun_ = false;
    paused_ = false;
    finished_ = false;
    killed_ = false;
    finishing_ = false;
}

void Tween::Recycle() {
    ResetTimeline(0.0f);
    ReleaseTarget();
}

void Tween::Step(float dt) {
    if (!IsActive() || paused_) return;
    if (!LinksAlive()) {
        killed_ = true;
        return;
    }
    Advance(std::max(0.0f, dt));
}

void Tween::Goto(float time) {
    if (killed_) return;
    if (!LinksAlive()) {
        killed_ = true;
        return;
    }
    time = std::max(0.0f, time);
    const float now = Elapsed();
    // Moving forward plays the time in between, pass ends included. A finished tween or an earlier
    // time is repositioned without them.
    if (!finished_ && time >= now) {
        Advance(time - now);
        return;
    }
    if (time < delay_ || time <= 0.0f) {
        Rewind();
        delayTime_ = time;
        return;
    }
    JumpTo(time);
}

void Tween::Rewind() {
    if (killed_) return;
    finished_ = false;
    delayTime_ = 0.0f;
    completedPasses_ = 0;
    passTime_ = 0.0f;
    // Before Begin nothing has been rendered, so there is nothing to put back. Otherwise begun_
    // stays set, and replaying does not run Begin again.
    if (!begun_) return;
    Render(0.0f, 0.0f, true);
    if (IsActive() && onUpdate_) onUpdate_();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Called from a callback of the final write: the tween is completing
    // already; only a kill without completing changes that.
    if (finishing_) {
        if (!complete) killed_ = true;
        return;
    }
    if (complete && LinksAlive()) PlayToEnd();
    killed_ = true;
}

void Tween::PassDelay() {
    delayTime_ = delay_;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
}

void Tween::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    if (delayTime_ < delay_) {
        delayTime_ += dt;
        if (delayTime_ + kTimeEpsilon < delay_) return;
        // What is left of the step goes into the first pass: a delay of 0.5 and a first step of
        // 0.75 leave 0.25.
        dt = std::max(0.0f, delayTime_ - delay_);
    }
    PassDelay();
    if (duration_ <= 0.0f) {
        // Passes without length cannot be counted by time. A finite tween finishes at once; an
        // endless one renders its end value on each step.
        if (loops_ > 0) {
            completedPasses_ = loops_ - 1;
            Finish();
        } else {
            RenderCurrent(false);
        }
        return;
    }
    passTime_ += dt;
    int passEnds = 0;
    // The last pass is kept out of the loop because it ends in Finish. With passes of 1, three
    // loops and passTime_ at 2.5, two pass ends are handled and 0.5 remains.
    while (!InLastPass() && PassEnded()) {
        if (++passEnds > kMaxPassEndsAtOnce) {
            SkipPasses();
            passEnds = 0;
            continue;
        }
        OnPassEnd(PassPosition(completedPasses_, duration_), PassPosition(completedPasses_ + 1, 0.0f));
        if (!IsActive()) return;
        // PassEnded accepts a pass slightly early, which would otherwise leave a small negative
        // time.
        passTime_ = std::max(0.0f, passTime_ - duration_);
        ++completedPasses_;
    }
    if (InLastPass() && PassEnded()) {
        passTime_ = duration_;
        Finish();
        return;
    }
    RenderCurrent(false);
}

void Tween::SkipPasses() {
    const double whole = std::floor(static_cast<double>(passTime_) / duration_);
    // With passes of 2, one done and passTime_ at 7, whole is 3: an endless tween moves to 4
    // passes done and 1 into the next. With three loops only one more pass may be skipped, so it
    // stops at the end of the last.
    if (loops_ > 0 && whole > static_cast<double>(loops_ - 1 - completedPasses_)) {
        completedPasses_ = loops_ - 1;
        passTime_ = duration_;
        return;
    }
    passTime_ = std::fmod(passTime_, duration_);
    completedPasses_ = static_cast<int>(std::fmod(static_cast<double>(completedPasses_) + whole, kPassCountWrap));
}

void Tween::JumpTo(float time) {
    finished_ = false;
    PassDelay();
    completedPasses_ = 0;
    passTime_ = time - delay_;
    if (duration_ <= 0.0f) {
        if (loops_ > 0) completedPasses_ = loops_ - 1;
    } else if (passTime_ >= duration_) {
        SkipPasses();
    }
    RenderCurrent(true);
    // Landing on the end by a jump finishes the tween without calling onComplete_.
    if (IsActive() && InLastPass() && PassEnded()) finished_ = true;
}

void Tween::PlayToEnd() {
    PassDelay();
    // An endless tween has no last pass, so it completes at the end of its current one.
    if (loops_ > 0) {
        for (int passEnds = 0; !InLastPass(); ++passEnds) {
            if (passEnds >= kMaxPassEndsAtOnce) {
                completedPasses_ = loops_ - 1;
                break;
            }
            if (duration_ > 0.0f) {
                OnPassEnd(PassPosition(completedPasses_, duration_), PassPosition(completedPasses_ + 1, 0.0f));
                if (!IsActive()) return;
            }
            ++completedPasses_;
        }
    }
    passTime_ = duration_;
    Finish();
}

bool Tween::PassEnded() const {
    // The tolerance never reaches half a pass: a pass shorter than it would
    // otherwise end again at once, for ever.
    return passTime_ + std::min(kTimeEpsilon, 0.5f * duration_) >= duration_;
}

// Odd yoyo passes run backward: with passes of 2, time 0.5 of pass 1 is position 1.5.
float Tween::PassPosition(int pass, float time) const {
    const bool backward = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    return backward ? duration_ - time : time;
}

void Tween::RenderCurrent(bool jump) {
    const bool backward = loopType_ == LoopType::Yoyo && completedPasses_ % 2 == 1;
    const float position = PassPosition(completedPasses_, passTime_);
    const float progress = duration_ > 0.0f ? std::clamp(position / duration_, 0.0f, 1.0f) : (backward ? 0.0f : 1.0f);
    Render(position, progress, jump);
    if (IsActive() && onUpdate_) onUpdate_();
}

void Tween::Finish() {
    // While this is set, Kill(true) from a callback returns instead of starting PlayToEnd again,
    // and Kill(false) still kills, which skips onComplete_ below.
    finishing_ = true;
    RenderCurrent(false);
    finishing_ = false;
    if (!IsActive()) return;
    // Set before the callback, so a Rewind made inside it is not undone.
    finished_ = true;
    if (onComplete_) onComplete_();
}

}  // namespace engine
