/*
 * Samples keyframed tracks at a given time and writes the values into components of objects found
 * by path below a root. AddTrack establishes what the rest relies on: keys in time order for the
 * search in Sample, and the clip length for the wrapping in Apply. Apply looks up each object and
 * component anew on every call, so it holds no pointers into the scene between calls.
 * ReportMissingTargets makes the same lookups but only logs.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Takes one name off the front of the path per round: "Panel/Title" looks for "Panel" among the
// root's children, then "Title" among that child's. An empty path returns the root, a missing name
// ends the walk with null, and among siblings of the same name the first wins.
SceneObject* FindByPath(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (Transform* child : at->GetTransform().Children())
            if (child->Owner().Name() == name) {
                next = &child->Owner();
                break;
            }
        at = next;
    }
    return at;
}

// Write dereferences the component unchecked, so the two switches must ask for the same component
// for each property.
bool CanWrite(const SceneObject& target, ClipProperty property) {
    switch (property) {
        case ClipProperty::AnchoredPosition: return target.GetComponent<RectTransform>() != nullptr;
        case ClipProperty::Scale: return true;
        case ClipProperty::GroupAlpha: return target.GetComponent<CanvasGroup>() != nullptr;
        case ClipProperty::Color: return target.GetComponent<Graphic>() != nullptr;
    }
    return false;
}

// The target has what the property needs (CanWrite).
void Write(SceneObject& target, ClipProperty property, glm::vec4 value) {
    switch (property) {
        case ClipProperty::AnchoredPosition:
            target.GetComponent<RectTransform>()->SetAnchoredPosition({value.x, value.y});
            break;
        case ClipProperty::Scale: target.GetTransform().SetLocalScale({value.x, value.y, value.z}); break;
        case ClipProperty::GroupAlpha: target.GetComponent<CanvasGroup>()->SetAlpha(value.x); break;
        case ClipProperty::Color: target.GetComponent<Graphic>()->SetColor(value); break;
    }
}

// What a property needs on its object (scale needs nothing).
const char* NeededComponent(ClipProperty property) {
    switch (property) {
        case ClipProperty::AnchoredPosition: return "rect transform";
        case ClipProperty::Scale: return "transform";
        case ClipProperty::GroupAlpha: return "canvas group";
        case ClipProperty::Color: return "graphic";
    }
    return "component";
}

}  // namespace

glm::vec4 ClipTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The early returns above guarantee that it
    // exists and has a key before it. With keys at 0, 1 and 3, time 1.5 falls between 1 and 3, so
    // t is 0.25 before easing.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& from = *(next - 1);
    const float span = next->time - from.time;
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    const float eased = EaseValue(from.ease, t);
    return from.value + (next->value - from.value) * eased;
}

AnimationClip& AnimationClip::AddTrack(std::string path, ClipProperty property, std::vector<ClipKey> keys) {
    // A stable sort keeps keys of equal time in the order given, so two keys at one time make a
    // jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    tracks_.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

std::size_t AnimationClip::Apply(SceneObject& root, float time) const {
    // fmod keeps the sign of the time, so a negative result is shifted up: with length 2, time 5
    // becomes 1 and -0.5 becomes 1.5. A time equal to the length wraps to 0. The length test
    // avoids fmod by zero, which gives NaN.
    if (loops_ && length_ > 0.0f) {
        time = std::fmod(time, length_);
        if (time < 0.0f) time += length_;
    }
    std::size_t skipped = 0;
    for (const ClipTrack& track : tracks_) {
        SceneObject* target = FindByPath(root, track.path);
        if (target && CanWrite(*target, track.property))
            Write(*target, track.property, track.Sample(time));
        else
            ++skipped;
    }
    return skipped;
}

// Animator calls this when it enters a state, so a missing target is logged once per entry instead
// of on every frame.
void AnimationClip::ReportMissingTargets(SceneObject& root) const {
    for (const ClipTrack& track : tracks_) {
        SceneObject* target = FindByPath(root, track.path);
        if (!target)
            Log::Warning("Clip \"" + name_ + "\" on \"" + root.Name() + "\": no object at \"" + track.path + "\"");
        else if (!CanWrite(*target, track.property))
            Log::Warning("Clip \"" + name_ + "\" on \"" + root.Name() + "\": \"" + track.path + "\" has no " +
                         NeededComponent(track.property) + " to animate");
    }
}

}  // namespace engine
