#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/ValueTween.h"

namespace engine {

// How a shake moves.
struct ShakeSettings {
    // Largest offset from the original value on each axis.
    glm::vec3 strength{1.0f};
    // Shake moves per second.
    int vibrato = 10;
    // Degrees, 0 to 180: how far each move may turn away from going straight
    // back the way the previous one came. 0 shakes along one line.
    float randomness = 90.0f;
    // The offsets shrink to nothing over the shake.
    bool fadeOut = true;
    // The same seed gives the same shake.
    std::uint32_t seed = 0;
};

// Shakes a three-component property (a position, a scale, or a rotation in
// Euler degrees) around the value it has when the shake starts, and leaves it
// exactly on that value at the end.
//
// The shake is a chain of straight moves between waypoints drawn at Setup:
// vibrato x duration moves (at least two), from the original value out to
// the waypoints and back to the original. Its ease (linear unless set)
// shapes how fast the chain is run through.
class ShakeTween final : public Tween {
public:
    ShakeTween();

    void Setup(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration, const ShakeSettings& settings);

protected:
    void Begin() override;
    void Render(float position, float progress, bool jump) override;
    void ReleaseTarget() override;

private:
    void DrawWaypoints(float duration, const ShakeSettings& settings);

    TweenGetter<glm::vec3> get_;
    TweenSetter<glm::vec3> set_;
    glm::vec3 origin_{0.0f};
    // Offsets from the original value; the first and last are zero.
    std::vector<glm::vec3> waypoints_;
};

}  // namespace engine
