#pragma once
#include <concepts>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

// The kinds of value a tween can animate. Rotations are slerped the short way.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                     std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// How a tween reaches the property it animates.
template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

// A tween of one property, from its start value to an end value.
template <TweenValue T>
class ValueTween final : public Tween {
public:
    ValueTween() = default;

    // Makes this a fresh tween towards `end` over `duration` seconds. The
    // start value is read from `get` when the delay has passed.
    void Setup(TweenGetter<T> get, TweenSetter<T> set, const T& end, float duration);
    // Starts from `from` instead of the getter's value, and writes it to the
    // target at once, so the target never shows its old value during a delay.
    void SetFrom(const T& from);

protected:
    void Begin() override;
    void Render(float position, float progress, bool jump) override;
    void ReleaseTarget() override;

private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T value_{};
    T from_{};
    bool hasFrom_ = false;
    T start_{};
    T end_{};
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::vec4>;
extern template class ValueTween<glm::quat>;

}  // namespace engine
