/*
 * Turns a slot and generation pair into calls on the manager's tween, looked up afresh by each
 * method, so a handle whose tween has ended does nothing. Settings go through Get and also reach a
 * tween inside a sequence; Kill, Pause and Play go through GetControllable, which leaves such a
 * tween to its sequence. SetUpdateKind and Kill do more than forward: they also adjust the
 * manager's counts, on which its updates and compactions rely.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Get() const { return manager_ ? manager_->Find(slot_, generation_) : nullptr; }

// Get comes first, so manager_ is not null and slot_ is in range when IsNested reads the slot.
Tween* TweenHandle::GetControllable() const {
    Tween* tween = Get();
    return tween && !manager_->IsNested(slot_) ? tween : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Get()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Get()) tween->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* tween = Get()) tween->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* tween = Get()) tween->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (Tween* tween = Get()) tween->SetSnapping(snapping);
    return *this;
}

TweenHandle& TweenHandle::SetUpdateKind(TweenUpdateKind kind) {
    if (Tween* tween = Get()) {
        tween->SetUpdateKind(kind);
        auto& slot = manager_->slots_[slot_];
        // The old kind's count must drop before slot.updateKind is overwritten. Moving one of
        // three Frame tweens takes the counts from {3, 0} to {2, 1}; with the second left at 0,
        // Update would return before reaching the tween.
        --manager_->inUseOfKind_[static_cast<std::size_t>(slot.updateKind)];
        ++manager_->inUseOfKind_[static_cast<std::size_t>(kind)];
        slot.updateKind = kind;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIndependentOfTimeScale(bool independent) {
    if (Tween* tween = Get()) tween->SetIndependentOfTimeScale(independent);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* key) {
    if (Tween* tween = Get()) tween->SetTarget(key);
    return *this;
}

TweenHandle& TweenHandle::SetLink(LifeTokenPtr token) {
    if (Tween* tween = Get()) tween->SetLink(std::move(token));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->OnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->OnUpdate(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = GetControllable()) {
        tween->Kill(complete);
        // Only counted here, not released: a walk may be running, and the list it indexes must not
        // shrink under it.
        ++manager_->mayHaveEnded_;
    }
}

void TweenHandle::Pause() const {
    if (Tween* tween = GetControllable()) tween->Pause();
}

void TweenHandle::Play() const {
    if (Tween* tween = GetControllable()) tween->Play();
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Get();
    return tween && tween->IsPlaying();
}

float TweenHandle::Elapsed() const {
    const Tween* tween = Get();
    return tween ? tween->Elapsed() : 0.0f;
}

}  // namespace engine
