#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;

// The widget properties a clip can animate, and the parts of a key's value
// each uses.
enum class ClipProperty {
    AnchoredPosition,  // x, y of the rect transform
    Scale,             // x, y, z of the transform's local scale
    GroupAlpha,        // x: the canvas group's alpha
    Color,             // r, g, b, a of the first graphic
};

struct ClipKey {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec4 value{0.0f};
    Ease ease = Ease::Linear;  // shapes the way from this key to the next
};

// One property of one object, keyed over time. The object is found by a
// path of child names below the object that plays the clip ("" for that
// object itself, "Panel/Title" for a grandchild).
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::AnchoredPosition;
    std::vector<ClipKey> keys;  // in time order

    // The value at a time: the first key's before it, the last key's after.
    glm::vec4 Sample(float time) const;
};

// Keyframed tracks over widget properties, shared by the animators and clip
// players that play it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loops = false) : name_(std::move(name)), loops_(loops) {}

    // Adds a track; its keys are sorted by time.
    AnimationClip& AddTrack(std::string path, ClipProperty property, std::vector<ClipKey> keys);

    const std::string& Name() const { return name_; }
    bool Loops() const { return loops_; }
    // The time of the last key of any track.
    float Length() const { return length_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }

    // Writes every track's value at a time (a looping clip wraps it) into
    // the objects below `root`. Returns how many tracks found no object or
    // no component to animate; those are skipped.
    std::size_t Apply(SceneObject& root, float time) const;
    // Logs a warning naming every track that Apply would skip.
    void ReportMissingTargets(SceneObject& root) const;

private:
    std::string name_;
    bool loops_;
    float length_ = 0.0f;
    std::vector<ClipTrack> tracks_;
};

}  // namespace engine
