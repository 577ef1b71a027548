#include "engine/tween/ValueTween.h"

#include <cmath>

namespace engine {

namespace {

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}

// A relative rotation turns on from the start, in the start's own frame.
glm::quat Offset(const glm::quat& start, const glm::quat& by) { return start * by; }

template <class T>
T Interpolate(const T& start, const T& end, float eased) {
    return start + (end - start) * eased;
}

glm::quat Interpolate(const glm::quat& start, const glm::quat& end, float eased) {
    return glm::slerp(start, end, eased);
}

float Snap(float value) { return std::round(value); }

template <glm::length_t N>
glm::vec<N, float> Snap(const glm::vec<N, float>& value) {
    return glm::round(value);
}

glm::quat Snap(const glm::quat& value) { return value; }

}  // namespace

template <TweenValue T>
void ValueTween<T>::Setup(TweenGetter<T> get, TweenSetter<T> set, const T& end, float duration) {
    ResetTimeline(duration);
    get_ = std::move(get);
    set_ = std::move(set);
    value_ = end;
    hasFrom_ = false;
}

template <TweenValue T>
void ValueTween<T>::SetFrom(const T& from) {
    from_ = from;
    hasFrom_ = true;
    if (set_) set_(IsSnapping() ? Snap(from) : from);
}

template <TweenValue T>
void ValueTween<T>::Begin() {
    if (hasFrom_) {
        start_ = from_;
    } else if (get_) {
        start_ = get_();
    }
    end_ = IsRelative() ? Offset(start_, value_) : value_;
}

template <TweenValue T>
void ValueTween<T>::Render(float, float progress, bool) {
    if (!set_) return;
    const float eased = EaseValue(GetEase(), progress);
    // The ends are written as given, not as a sum that may be off by a
    // rounding error (or, for a rotation, the same turn with flipped signs).
    T value = eased == 0.0f ? start_ : eased == 1.0f ? end_ : Interpolate(start_, end_, eased);
    if (IsSnapping()) value = Snap(value);
    set_(value);
}

template <TweenValue T>
void ValueTween<T>::ReleaseTarget() {
    get_ = nullptr;
    set_ = nullptr;
    hasFrom_ = false;
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;
template class ValueTween<glm::quat>;

}  // namespace engine
