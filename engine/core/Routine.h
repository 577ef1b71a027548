#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Coroutine.h"
#include "engine/base/Ref.h"
#include "engine/core/RoutineFramePool.h"
#include "engine/core/SceneOperation.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, Condition, Routine, Scene };

// A timed routine: a coroutine that runs across frames. Write it as a function
// returning Routine that uses co_await with one of the waits below, and start
// it with Behaviour::StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFramePool::Free(frame, size); }
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code reports failures through the log, never by throwing.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Bookkeeping of one started routine, shared with the handles to it.
struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    LifeTokenPtr ownerToken;
    RoutineWait wait = RoutineWait::None;
    float waitSeconds = 0.0f;
    double wakeTime = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool suspendedAtEndOfFrame = false;
    const std::function<bool()>* condition = nullptr;
    const SceneOperation* scene = nullptr;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Refers to a started routine; it can be awaited by another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
    bool IsFinished() const { return state_ && state_->done; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Waits the given seconds of scaled game time (stands still while paused).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().state->wait = RoutineWait::Seconds;
        h.promise().state->waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().state->wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};

// Waits until the current frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().state->wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Waits until a condition holds; it is tested once per frame, from the next
// frame on. Keep it in a named variable (`WaitUntil ready{...}; co_await
// ready;`): the compiler we build with mishandles a temporary awaiter whose
// condition owns captures that need destroying.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().state->wait = RoutineWait::Condition;
        h.promise().state->condition = &condition;
    }
    void await_resume() const noexcept {}
};

// Waits until another, already started, routine ends.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().state->wait = RoutineWait::Routine;
        h.promise().state->awaited = routine.State();
    }
    void await_resume() const noexcept {}
};

// Waits until a background scene load or unload is done. It resumes in the
// same frame step that finishes the operation, before the first-frame hooks
// of a loaded scene's objects run, so the routine can prepare what they need.
// Awaited as `co_await operation;` on a named SceneOperation.
struct WaitScene {
    const SceneOperation* operation;
    bool await_ready() const noexcept { return operation->IsDone(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().state->wait = RoutineWait::Scene;
        h.promise().state->scene = operation;
    }
    void await_resume() const noexcept {}
};

// Starts a nested routine under the same owner and waits until it ends.
struct RunRoutine {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline RunRoutine operator co_await(Routine&& routine) { return RunRoutine{std::move(routine), {}}; }
inline WaitRoutine operator co_await(const RoutineHandle& routine) { return WaitRoutine{routine}; }
inline WaitScene operator co_await(const SceneOperation& operation) { return WaitScene{&operation}; }

}  // namespace engine
