#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// A small, copyable reference to a tween owned by a TweenManager. It checks
// the tween's generation, so once the tween has finished or been killed the
// handle is inert: its setters and controls do nothing and its queries read
// as an inactive tween, even after the manager has reused the tween object.
//
// A tween added to a sequence is driven by that sequence: its settings can
// still be changed before it begins, but Kill, Pause and Play do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetSnapping(bool snapping = true);
    TweenHandle& SetUpdateKind(TweenUpdateKind kind);
    TweenHandle& SetIndependentOfTimeScale(bool independent = true);
    TweenHandle& SetTarget(const void* key);
    TweenHandle& SetLink(LifeTokenPtr token);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    // See Tween::Kill.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of the tween's timeline played, delay included; 0 when inert.
    float Elapsed() const;

private:
    friend class TweenManager;
    friend class SequenceHandle;

    TweenHandle(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    // The tween, if still active; nullptr otherwise.
    Tween* Get() const;
    // The tween, if still active and not driven by a sequence.
    Tween* GetControllable() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
