#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class TweenSequence;

// Owns every tween. Makers hand out generation-checked handles; Update
// advances the tweens of one update kind. Finished and killed tweens go
// back to per-kind free lists and are reused, so once a first batch has been
// made and killed, making, running and killing tweens allocates nothing
// (given callbacks whose captures fit in a std::function, two pointers).
//
// Tweens may be made and killed from any callback, also during Update and
// KillByTarget: a tween made during a walk is first stepped by the next
// Update; a killed one is skipped at once and taken back when no walk runs.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of the property reached through get/set towards `end` over
    // `duration` seconds, with the default ease and update kind.
    template <TweenValue T>
    TweenHandle To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T end,
                   float duration);
    // As To, starting from `from`, which is written to the property at once.
    template <TweenValue T>
    TweenHandle FromTo(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, T from,
                       T end, float duration);
    // A shake with the default update kind and a linear ease.
    TweenHandle Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                      const ShakeSettings& settings);
    TweenHandle Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration, float strength,
                      int vibrato, float randomness, bool fadeOut, std::uint32_t seed);
    // An empty sequence with the default update kind.
    SequenceHandle Sequence();

    // Steps every active tween of `kind` that is not in a sequence: with
    // unscaledDt if it is independent of the time scale, else with scaledDt.
    // The engine calls it once per frame for Frame tweens and once per
    // physics step for PhysicsStep tweens.
    void Update(TweenUpdateKind kind, float scaledDt, float unscaledDt);
    // Kills every active tween with the key, and every sequence holding a
    // tween with the key (whole). Returns how many were killed.
    int KillByTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);

    // Taken by tweens when they are made; later changes leave them alone.
    void SetDefaultUpdateKind(TweenUpdateKind kind) { defaultUpdateKind_ = kind; }
    TweenUpdateKind DefaultUpdateKind() const { return defaultUpdateKind_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // Active tweens that are not in a sequence.
    std::size_t ActiveCount() const;
    // Whether the next frame would move a tween: one plays, and the time
    // scale is above 0 or it updates per frame on unscaled time.
    bool NeedsFrames(float timeScale) const;

private:
    friend class TweenHandle;
    friend class SequenceHandle;

    enum class Kind : std::uint8_t { Float, Vec2, Vec3, Vec4, Quat, Shake, Sequence, Count };
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 0;
        // The sequence driving this tween, or kNoParent.
        std::uint32_t parent = kNoParent;
        Kind kind = Kind::Float;
        // The tween's update kind, kept here so an update walks past the
        // other kind's tweens without touching them.
        TweenUpdateKind updateKind = TweenUpdateKind::Frame;
        bool inUse = false;
    };

    template <TweenValue T>
    static constexpr Kind KindOf();
    static std::unique_ptr<Tween> Create(Kind kind);

    template <TweenValue T>
    ValueTween<T>& MakeValueTween(TweenGetter<T> get, TweenSetter<T> set, const T& end, float duration,
                                  std::uint32_t& slot);
    std::uint32_t Acquire(Kind kind);
    void Release(std::uint32_t slot);
    // Kills the active tweens with the key, or all of them for a null key.
    int KillWhere(const void* key, bool complete);
    // Takes back finished and killed tweens; only when no walk runs.
    void Compact();
    TweenHandle HandleTo(std::uint32_t slot);

    Tween* Find(std::uint32_t slot, std::uint32_t generation) const;
    bool IsNested(std::uint32_t slot) const { return slots_[slot].parent != kNoParent; }
    TweenSequence* FindSequence(const TweenHandle& handle) const;
    // The tween, if it may be added to the sequence.
    Tween* FindNestable(const TweenHandle& sequence, const TweenHandle& tween) const;
    void MarkNested(const TweenHandle& sequence, const TweenHandle& tween);

    std::vector<Slot> slots_;
    std::array<std::vector<std::uint32_t>, static_cast<std::size_t>(Kind::Count)> free_;
    // Slots of tweens that were made and not yet taken back, in making order.
    std::vector<std::uint32_t> active_;
    int walkDepth_ = 0;
    // Tweens that may have ended since the last compaction; while they are
    // few the compaction waits. Every 64th update compacts regardless.
    std::size_t mayHaveEnded_ = 0;
    // Slots in use of each update kind; an update of a kind with none walks nothing.
    std::array<std::size_t, 2> inUseOfKind_{};
    std::uint32_t updatesSinceCompact_ = 0;
    TweenUpdateKind defaultUpdateKind_ = TweenUpdateKind::Frame;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
