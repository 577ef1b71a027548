/*
 * Keeps tweens in slots named by index and reuses the tween objects instead of freeing them. A
 * maker acquires a slot, sets up its tween and returns a handle carrying the slot's generation;
 * Update and KillWhere walk active_, and Compact later releases what has ended, which raises the
 * generation and so disables old handles. Callbacks can re-enter all this in the middle of a walk,
 * so both walks raise walkDepth_ and compact only at depth zero. A tween in a sequence is passed
 * over by the walks and released along with its sequence.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/TweenSequence.h"

namespace engine {

namespace {

// Enough for a busy scene, so the lists rarely grow at all.
constexpr std::size_t kReservedTweens = 512;

}  // namespace

TweenManager::TweenManager() {
    slots_.reserve(kReservedTweens);
    active_.reserve(kReservedTweens);
    // Each kind can have 512 released tweens before its free list must grow; the tween objects
    // themselves are still made on demand in Acquire.
    for (auto& list : free_) list.reserve(kReservedTweens);
}

TweenManager::~TweenManager() = default;

// Must agree with Create: MakeValueTween casts the slot's tween to ValueTween<T> on the strength
// of this kind alone.
template <TweenValue T>
constexpr TweenManager::Kind TweenManager::KindOf() {
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    if constexpr (std::is_same_v<T, glm::vec2>) return Kind::Vec2;
    if constexpr (std::is_same_v<T, glm::vec3>) return Kind::Vec3;
    if constexpr (std::is_same_v<T, glm::vec4>) return Kind::Vec4;
    if constexpr (std::is_same_v<T, glm::quat>) return Kind::Quat;
}

std::unique_ptr<Tween> TweenManager::Create(Kind kind) {
    switch (kind) {
        case Kind::Float: return std::make_unique<ValueTween<float>>();
        case Kind::Vec2: return std::make_unique<ValueTween<glm::vec2>>();
        case Kind::Vec3: return std::make_unique<ValueTween<glm::vec3>>();
        case Kind::Vec4: return std::make_unique<ValueTween<glm::vec4>>();
        case Kind::Quat: return std::make_unique<ValueTween<glm::quat>>();
        case Kind::Shake: return std::make_unique<ShakeTween>();
        case Kind::Sequence: return std::make_unique<TweenSequence>();
        case Kind::Count: break;
    }
    return nullptr;
}

std::uint32_t TweenManager::Acquire(Kind kind) {
    // Killed tweens are taken back after each update, not here: compacting on
    // every make would cost a walk of all tweens per tween when a caller
    // kills and remakes many in a row (the snake, at every step).
    auto& freeList = free_[static_cast<std::size_t>(kind)];
    std::uint32_t slot;
    if (!freeList.empty()) {
        slot = freeList.back();
        freeList.pop_back();
    } else {
        // Release leaves the slot in place, so an index keeps naming the same tween object. This
        // push_back can move the slots, though: a Slot reference must not be used after a call
        // that may make a tween.
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{Create(kind), 0, kNoParent, kind, defaultUpdateKind_, false});
        slots_.back().tween->slot_ = slot;
    }
    slots_[slot].inUse = true;
    slots_[slot].updateKind = defaultUpdateKind_;
    ++inUseOfKind_[static_cast<std::size_t>(defaultUpdateKind_)];
    active_.push_back(slot);
    return slot;
}

void TweenManager::Release(std::uint32_t slot) {
    Slot& entry = slots_[slot];
    if (!entry.inUse) return;
    // Children are released here, recursively, because Compact drops nested slots from active_
    // without releasing them. If the sequence stands before its child in active_, the child is
    // already out of use when Compact reaches it and is skipped.
    if (entry.kind == Kind::Sequence) {
        static_cast<TweenSequence&>(*entry.tween).ForEachChild([this](Tween& child) { Release(child.slot_); });
    }
    entry.tween->Recycle();
    --inUseOfKind_[static_cast<std::size_t>(entry.updateKind)];
    // A handle made at generation 0 no longer matches once this reads 1, even when the slot is in
    // use again.
    ++entry.generation;
    entry.parent = kNoParent;
    entry.inUse = false;
    free_[static_cast<std::size_t>(entry.kind)].push_back(slot);
}

// With 80 slots listed, a count of 9 gives 72 and waits, while 10 gives 80 and compacts. Update
// counts an ended tween again on each walk that still finds it, so a single one among 80 brings a
// compaction after ten walks.
void TweenManager::Compact() {
    // Ended tweens cost the walks only a glance each; take them back when they
    // are a good share of the list, or now and then.
    if (mayHaveEnded_ * 8 < active_.size() && updatesSinceCompact_ < 64) return;
    mayHaveEnded_ = 0;
    updatesSinceCompact_ = 0;
    // Kept slots slide down within the same list, so making order is preserved and no second list
    // is needed.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        const Slot& entry = slots_[slot];
        // A tween in a sequence leaves this list; its sequence takes it back.
        if (!entry.inUse || entry.parent != kNoParent) continue;
        if (!entry.tween->IsActive()) {
            Release(slot);
            continue;
        }
        active_[kept++] = slot;
    }
    active_.resize(kept);
}

TweenHandle TweenManager::HandleTo(std::uint32_t slot) { return TweenHandle(this, slot, slots_[slot].generation); }

template <TweenValue T>
ValueTween<T>& TweenManager::MakeValueTween(TweenGetter<T> get, TweenSetter<T> set, const T& end, float duration,
                                            std::uint32_t& slot) {
    slot = Acquire(KindOf<T>());
    auto& tween = static_cast<ValueTween<T>&>(*slots_[slot].tween);
    tween.Setup(std::move(get), std::move(set), end, duration);
    tween.SetEase(defaultEase_);
    // Acquire has already put this kind in the slot and its count, so setting the tween directly
    // keeps the three equal. A later change has to go through TweenHandle::SetUpdateKind.
    tween.SetUpdateKind(defaultUpdateKind_);
    return tween;
}

// The type_identity_t parameters take no part in deduction: T comes from `end` alone, so lambdas
// can be passed for get and set.
template <TweenValue T>
TweenHandle TweenManager::To(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set,
                             T end, float duration) {
    std::uint32_t slot = 0;
    MakeValueTween<T>(std::move(get), std::move(set), end, duration, slot);
    return HandleTo(slot);
}

template <TweenValue T>
TweenHandle TweenManager::FromTo(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set,
                                 T from, T end, float duration) {
    std::uint32_t slot = 0;
    MakeValueTween<T>(std::move(get), std::move(set), end, duration, slot).SetFrom(from);
    return HandleTo(slot);
}

// The template bodies are in this source file, so callers elsewhere link only against the types
// instantiated below. A new value type needs a line here as well as a Kind, a KindOf branch and a
// Create case.
#define ZORBLY_TWEEN_MAKERS(T)                                                                                      \
    template TweenHandle TweenManager::To<T>(std::type_identity_t<TweenGetter<T>>,                                  \
                                             std::type_identity_t<TweenSetter<T>>, T, float);                       \
    template TweenHandle TweenManager::FromTo<T>(std::type_identity_t<TweenGetter<T>>,                              \
                                                 std::type_identity_t<TweenSetter<T>>, T, T, float);
ZORBLY_TWEEN_MAKERS(float)
ZORBLY_TWEEN_MAKERS(glm::vec2)
ZORBLY_TWEEN_MAKERS(glm::vec3)
ZORBLY_TWEEN_MAKERS(glm::vec4)
ZORBLY_TWEEN_MAKERS(glm::quat)
#undef ZORBLY_TWEEN_MAKERS

TweenHandle TweenManager::Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                                const ShakeSettings& settings) {
    const std::uint32_t slot = Acquire(Kind::Shake);
    auto& tween = static_cast<ShakeTween&>(*slots_[slot].tween);
    tween.Setup(std::move(get), std::move(set), duration, settings);
    // Unlike in MakeValueTween, defaultEase_ is not applied, so changing the default ease does not
    // alter shakes.
    tween.SetUpdateKind(defaultUpdateKind_);
    return HandleTo(slot);
}

TweenHandle TweenManager::Shake(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, float duration,
                                float strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
    return Shake(std::move(get), std::move(set), duration,
                 ShakeSettings{glm::vec3(strength), vibrato, randomness, fadeOut, seed});
}

SequenceHandle TweenManager::Sequence() {
    const std::uint32_t slot = Acquire(Kind::Sequence);
    auto& sequence = static_cast<TweenSequence&>(*slots_[slot].tween);
    sequence.Setup();
    sequence.SetUpdateKind(defaultUpdateKind_);
    return SequenceHandle(HandleTo(slot));
}

// At time scale 0 a playing independent Frame tween gives true, but an independent PhysicsStep one
// does not. Paused tweens ask for no frames at any scale.
bool TweenManager::NeedsFrames(float timeScale) const {
    for (const std::uint32_t slot : active_) {
        const Slot& entry = slots_[slot];
        if (!entry.inUse || entry.parent != kNoParent) continue;
        const Tween& tween = *entry.tween;
        // Physics steps, and so their tweens, run only while time moves.
        const bool moves = timeScale > 0.0f ||
                           (tween.IsIndependentOfTimeScale() && entry.updateKind == TweenUpdateKind::Frame);
        if (tween.IsPlaying() && moves) return true;
    }
    return false;
}

void TweenManager::Update(TweenUpdateKind kind, float scaledDt, float unscaledDt) {
    // Nested tweens and ended ones awaiting release are counted too, so zero means that no slot in
    // use has this kind.
    if (inUseOfKind_[static_cast<std::size_t>(kind)] == 0) return;
    ++walkDepth_;
    // Walked by index up to the size at the start: tweens made by callbacks
    // are appended and wait for the next update.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& entry = slots_[active_[i]];
        if (!entry.inUse || entry.parent != kNoParent || entry.updateKind != kind) continue;
        Tween& tween = *entry.tween;
        if (!tween.IsActive()) {
            ++mayHaveEnded_;
            continue;
        }
        // A callback run by Step may make tweens and move slots_, leaving `entry` dangling. The
        // tween is a separate heap object, so `tween` stays valid and is all that is read
        // afterwards.
        tween.Step(tween.IsIndependentOfTimeScale() ? unscaledDt : scaledDt);
        if (!tween.IsActive()) ++mayHaveEnded_;
    }
    --walkDepth_;
    ++updatesSinceCompact_;
    if (walkDepth_ == 0) Compact();
}

// Completion callbacks may make or kill tweens during this walk. Ones they make lie past `count`
// and survive, even under KillAll; ones they kill are found inactive and are missing from the
// returned number.
int TweenManager::KillWhere(const void* key, bool complete) {
    int killed = 0;
    ++walkDepth_;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& entry = slots_[active_[i]];
        if (!entry.inUse || entry.parent != kNoParent) continue;
        Tween& tween = *entry.tween;
        if (!tween.IsActive() || (key != nullptr && !tween.Targets(key))) continue;
        tween.Kill(complete);
        ++killed;
    }
    --walkDepth_;
    mayHaveEnded_ += static_cast<std::size_t>(killed);
    if (walkDepth_ == 0) Compact();
    return killed;
}

int TweenManager::KillByTarget(const void* key, bool complete) { return key == nullptr ? 0 : KillWhere(key, complete); }

int TweenManager::KillAll(bool complete) { return KillWhere(nullptr, complete); }

// The size of active_ would be too high, as it can still list nested and ended tweens: ten slots
// with two nested and one ended give 7.
std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const std::uint32_t slot : active_) {
        const Slot& entry = slots_[slot];
        if (entry.inUse && entry.parent == kNoParent && entry.tween->IsActive()) ++count;
    }
    return count;
}

// The generation rejects a slot released since the handle was made; IsActive covers the time
// before that, when a tween has ended but its slot is not yet released.
Tween* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& entry = slots_[slot];
    if (!entry.inUse || entry.generation != generation || !entry.tween->IsActive()) return nullptr;
    return entry.tween.get();
}

TweenSequence* TweenManager::FindSequence(const TweenHandle& handle) const {
    Tween* tween = Find(handle.slot_, handle.generation_);
    if (!tween || slots_[handle.slot_].kind != Kind::Sequence) return nullptr;
    return static_cast<TweenSequence*>(tween);
}

// Slot numbers mean nothing across managers, hence the first check. With sequence 5 inside
// sequence 2, adding 2 to 5 climbs from 5 to 2 and is refused.
Tween* TweenManager::FindNestable(const TweenHandle& sequence, const TweenHandle& tween) const {
    if (tween.manager_ != this) return nullptr;
    Tween* child = Find(tween.slot_, tween.generation_);
    if (!child || IsNested(tween.slot_)) return nullptr;
    // Refuse a tween that is, or contains, the sequence: it would drive itself.
    for (std::uint32_t at = sequence.slot_; at != kNoParent; at = slots_[at].parent) {
        if (at == tween.slot_) return nullptr;
    }
    return child;
}

// The slot stays in active_ until the next compaction; from now on the walks skip it because of
// its parent.
void TweenManager::MarkNested(const TweenHandle& sequence, const TweenHandle& tween) {
    slots_[tween.slot_].parent = sequence.slot_;
}

}  // namespace engine
