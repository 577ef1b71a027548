#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Enough for a shake of a few seconds, so shakes rarely grow their list.
constexpr std::size_t kReservedWaypoints = 64;
// More moves than this cannot be seen, and a vibrato gone wrong must not
// claim unbounded memory.
constexpr int kMaxMoves = 4096;

// A float in [0, 1] from the raw generator output: the standard
// distributions give different draws on different libraries.
float Unit(std::minstd_rand& generator) {
    // minstd_rand draws 31 bits; the top 24 of them make the float.
    return static_cast<float>(generator() >> 7) * (1.0f / 16777215.0f);
}

glm::vec3 RandomDirection(std::minstd_rand& generator) {
    const float z = 2.0f * Unit(generator) - 1.0f;
    const float angle = glm::two_pi<float>() * Unit(generator);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Any unit vector at right angles to the unit vector `d`.
glm::vec3 Perpendicular(const glm::vec3& d) {
    const glm::vec3 other = std::abs(d.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(d, other));
}

// Straight back along -previous, turned by up to `maxTurn` radians towards a
// random side.
glm::vec3 NextDirection(const glm::vec3& previous, float maxTurn, std::minstd_rand& generator) {
    const float turn = maxTurn * Unit(generator);
    const float around = glm::two_pi<float>() * Unit(generator);
    const glm::vec3 p = Perpendicular(previous);
    const glm::vec3 q = glm::cross(previous, p);
    const glm::vec3 side = std::cos(around) * p + std::sin(around) * q;
    return glm::normalize(-previous * std::cos(turn) + side * std::sin(turn));
}

}  // namespace

ShakeTween::ShakeTween() { waypoints_.reserve(kReservedWaypoints); }

void ShakeTween::Setup(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                       const ShakeSettings& settings) {
    ResetTimeline(duration);
    get_ = std::move(get);
    set_ = std::move(set);
    DrawWaypoints(Duration(), settings);
}

void ShakeTween::DrawWaypoints(float duration, const ShakeSettings& settings) {
    const float wanted = static_cast<float>(settings.vibrato) * duration;
    int moves = 2;
    if (wanted > static_cast<float>(kMaxMoves)) {
        Log::Warning("A shake asked for " + std::to_string(wanted) + " moves (vibrato " +
                     std::to_string(settings.vibrato) + " over " + std::to_string(duration) + " s); it makes " +
                     std::to_string(kMaxMoves));
        moves = kMaxMoves;
    } else if (wanted > 2.0f) {
        moves = static_cast<int>(std::lround(wanted));
    }
    const float maxTurn = glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f));
    // A small generator: a shake seeds one for each node of the snake at every meal.
    std::minstd_rand generator(settings.seed == 0 ? 1u : settings.seed);
    waypoints_.clear();
    waypoints_.push_back(glm::vec3(0.0f));
    glm::vec3 direction = RandomDirection(generator);
    for (int i = 1; i < moves; ++i) {
        const float amplitude = settings.fadeOut ? static_cast<float>(moves - i) / static_cast<float>(moves) : 1.0f;
        waypoints_.push_back(direction * settings.strength * amplitude);
        direction = NextDirection(direction, maxTurn, generator);
    }
    waypoints_.push_back(glm::vec3(0.0f));
}

void ShakeTween::Begin() {
    if (get_) origin_ = get_();
}

void ShakeTween::Render(float, float progress, bool) {
    if (!set_) return;
    const float eased = std::clamp(EaseValue(GetEase(), progress), 0.0f, 1.0f);
    if (eased <= 0.0f || eased >= 1.0f) {
        set_(origin_);
        return;
    }
    const float along = eased * static_cast<float>(waypoints_.size() - 1);
    const std::size_t index = std::min(static_cast<std::size_t>(along), waypoints_.size() - 2);
    const float within = along - static_cast<float>(index);
    const glm::vec3 value = origin_ + glm::mix(waypoints_[index], waypoints_[index + 1], within);
    set_(IsSnapping() ? glm::round(value) : value);
}

void ShakeTween::ReleaseTarget() {
    get_ = nullptr;
    set_ = nullptr;
}

}  // namespace engine
