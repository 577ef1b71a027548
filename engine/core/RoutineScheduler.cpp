/*
 * Drives coroutines across frames. Start hands a routine's frame to a shared RoutineState and runs
 * it to its first wait; there the awaiter records in that state what it waits for, and the Resume
 * walks test that record and run the next segment. BeginFrame must set the clock and frame number
 * before the walks, since suspensions are stamped with both. Stopping or finishing destroys the
 * frame but leaves the entry in routines_ until Sweep, so indices stay valid while a walk runs.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Only a routine that was never started still holds its frame here; Start takes the handle out
// with Release.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Start runs the nested routine at once. If it ends without waiting, returning false lets the
// parent continue without suspending.
bool RunRoutine::await_suspend(Routine::Handle h) {
    RoutineState& parent = *h.promise().state;
    started = parent.scheduler->Start(*parent.owner, std::move(routine));
    if (!started.IsRunning()) return false;
    parent.wait = RoutineWait::Routine;
    parent.awaited = started.State();
    return true;
}

RoutineScheduler::RoutineScheduler() {
    routines_.reserve(256);
    // This capacity is also the limit Sweep puts on the number of kept states.
    spare_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_)
        if (state->handle) state->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    std::shared_ptr<RoutineState> state;
    if (!spare_.empty()) {
        state = std::move(spare_.back());
        spare_.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_shared<RoutineState>();
    }
    state->handle = routine.Release();
    state->scheduler = this;
    state->owner = &owner;
    state->ownerToken = owner.Token();
    if (!state->handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    // Must precede RunSegment, because awaiters reach the state through the promise.
    state->handle.promise().state = state.get();
    routines_.push_back(state);
    RunSegment(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.handle) state.handle.destroy();
    state.handle = {};
    // The condition lives in the awaiter inside the destroyed frame, so the pointer must not
    // outlast it.
    state.condition = nullptr;
    state.awaited.reset();
}

// While running is set, Stop and StopOwnedBy only mark the state, as a frame must not be destroyed
// while it executes; the mark is acted on here once resume returns.
void RoutineScheduler::RunSegment(RoutineState& state) {
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.scene = nullptr;
    state.awaited.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.stopped) {
        Finish(state);
        return;
    }
    if (state.handle.done()) {
        state.done = true;
        Finish(state);
        return;
    }
    state.suspendedFrame = frame_;
    state.suspendedAtEndOfFrame = inEndOfFrame_;
    // At time 10.0 a wait of 0.5 wakes at 10.5.
    if (state.wait == RoutineWait::Seconds) state.wakeTime = now_ + static_cast<double>(state.waitSeconds);
}

// With now 10, a wake time of 12 and a delta of 3, they become 13 and 15: still 2 seconds to go.
void RoutineScheduler::ShiftClock(double delta) {
    now_ += delta;
    for (const auto& state : routines_)
        if (state && state->wait == RoutineWait::Seconds) state->wakeTime += delta;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    RoutineState* state = handle.State().get();
    if (!state || state->done || state->stopped) return;
    state->stopped = true;
    if (!state->running) Finish(*state);
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
    for (auto& state : routines_) {
        if (state->owner != &owner || state->done || state->stopped) continue;
        state->stopped = true;
        if (!state->running) Finish(*state);
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const double now = now_;
    const std::uint64_t frame = frame_;
    // Routines started while this walk runs wait for their own wake-up point.
    const std::size_t count = routines_.size();
    // Walks by index because a resumed routine may start others and make routines_ reallocate; the
    // states themselves stay put.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.done || state.stopped || state.running) continue;
        // The token is tested first, as the owner pointer may dangle once it is not alive. An
        // inactive owner ends the routine for good rather than pausing it.
        if (!state.ownerToken->alive || !state.owner->Owner().ActiveInHierarchy()) {
            state.stopped = true;
            Finish(state);
            continue;
        }
        bool wake = false;
        switch (state.wait) {
            // The frame test makes even a wait of 0 seconds last until a later frame.
            case RoutineWait::Seconds: wake = now + 1e-9 >= state.wakeTime && frame > state.suspendedFrame; break;
            case RoutineWait::NextFrame: wake = frame > state.suspendedFrame; break;
            case RoutineWait::Condition: wake = frame > state.suspendedFrame && (*state.condition)(); break;
            // A nested routine sits after its parent in routines_, so if it ends during this walk
            // the parent resumes in the next one.
            case RoutineWait::Routine: wake = !state.awaited || state.awaited->done || state.awaited->stopped; break;
            case RoutineWait::Scene: wake = state.scene->IsDone(); break;
            case RoutineWait::EndOfFrame:
            case RoutineWait::None: break;
        }
        if (wake) RunSegment(state);
    }
}

bool RoutineScheduler::ResumeEndOfFrameWaits() {
    const std::uint64_t frame = frame_;
    inEndOfFrame_ = true;
    bool resumed = false;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.done || state.stopped || state.running || state.wait != RoutineWait::EndOfFrame) continue;
        // A routine suspended earlier in frame 7 resumes at the end of 7; if it then awaits
        // EndOfFrame again, it is skipped until frame 8.
        if (state.suspendedFrame == frame && state.suspendedAtEndOfFrame) continue;
        if (!state.ownerToken->alive || !state.owner->Owner().ActiveInHierarchy()) {
            state.stopped = true;
            Finish(state);
            continue;
        }
        RunSegment(state);
        resumed = true;
    }
    inEndOfFrame_ = false;
    return resumed;
}

void RoutineScheduler::ResumeSceneWaits() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.done || state.stopped || state.running || state.wait != RoutineWait::Scene) continue;
        // Reads the awaited SceneOperation through a pointer, so that object must live as long as
        // the wait.
        if (!state.scene->IsDone()) continue;
        if (!state.ownerToken->alive || !state.owner->Owner().ActiveInHierarchy()) {
            state.stopped = true;
            Finish(state);
            continue;
        }
        RunSegment(state);
    }
}

void RoutineScheduler::Sweep() {
    // States nobody else refers to any more are kept for the next routines.
    std::erase_if(routines_, [this](std::shared_ptr<RoutineState>& s) {
        if (!(s->done || s->stopped) || s->running) return false;
        // A count of 1 means no RoutineHandle or awaiting parent can still read the outcome, so
        // the state may be reused.
        if (s.use_count() == 1 && spare_.size() < spare_.capacity()) spare_.push_back(std::move(s));
        return true;
    });
}

bool RoutineScheduler::NeedsFrames() const {
    return std::any_of(routines_.begin(), routines_.end(), [](const auto& s) {
        if (s->done || s->stopped) return false;
        switch (s->wait) {
            case RoutineWait::NextFrame:
            case RoutineWait::EndOfFrame:
            case RoutineWait::Condition:
            case RoutineWait::Scene: return true;
            case RoutineWait::Seconds:
            // The awaited routine is judged by its own wait.
            case RoutineWait::Routine:
            case RoutineWait::None: return false;
        }
        return false;
    });
}

double RoutineScheduler::SecondsUntilWake(double now) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& s : routines_) {
        if (s->done || s->stopped || s->wait != RoutineWait::Seconds) continue;
        soonest = std::min(soonest, std::max(0.0, s->wakeTime - now));
    }
    return soonest;
}

// Counts suspended routines as well as executing ones.
std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace engine
