#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks. Scaled values follow the global time scale; unscaled
// ones do not. During a physics step, DeltaTime() is the physics step.
struct Time {
    static constexpr float kPhysicsStep = 0.02f;
    // At most this many physics steps run in one frame; older backlog is dropped.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    double time = 0.0;
    double unscaledTime = 0.0;
    double physicsTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;

    float DeltaTime() const { return inPhysicsStep ? kPhysicsStep : deltaTime; }
};

}  // namespace engine
