#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Runs every started routine at its wake-up point. Owned by the engine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Behaviour& owner);

    // Tells the scheduler the game time and number of the frame that begins.
    void BeginFrame(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
        inEndOfFrame_ = false;
    }
    // Moves the game clock by `delta` seconds within a frame: routines
    // waiting for seconds keep the time they still have to wait.
    void ShiftClock(double delta);
    // Resumes routines waiting for seconds, the next frame, a condition or
    // another routine. `now` is the scaled game time of this frame.
    void ResumeFrameWaits();
    // Resumes routines waiting for a scene operation that is now done.
    void ResumeSceneWaits();
    // Resumes routines waiting for the end of this frame; whether any ran.
    bool ResumeEndOfFrameWaits();
    // Forgets finished and stopped routines.
    void Sweep();

    std::size_t RunningCount() const;
    // Whether the next frame would resume a routine that waits for a frame:
    // the next one, the end of one, a condition, or a scene operation.
    // Routines waiting for seconds count through SecondsUntilWake instead.
    bool NeedsFrames() const;
    // Game seconds from `now` until the first routine waiting for seconds
    // wakes (0 when one is due); infinity when none waits for seconds.
    double SecondsUntilWake(double now) const;

private:
    void RunSegment(RoutineState& state);
    void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Finished states to reuse, so starting a routine allocates nothing once warm.
    std::vector<std::shared_ptr<RoutineState>> spare_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
