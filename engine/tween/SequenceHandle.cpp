/*
 * Forwards building calls to the sequence behind the handle, looking it up through the manager
 * each time, so a handle that finds no sequence does nothing. Adding a tween has a fixed order:
 * find the sequence, find the child that may be nested in it, let the sequence take it, then mark
 * it as nested. The handle itself is returned either way, so calls can be chained.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    TweenSequence* sequence = manager_ ? manager_->FindSequence(*this) : nullptr;
    Tween* child = sequence ? manager_->FindNestable(*this, tween) : nullptr;
    // Marked only once the sequence has accepted it, so a refused tween is not recorded as nested.
    if (child && sequence->Append(*child)) manager_->MarkNested(*this, tween);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    TweenSequence* sequence = manager_ ? manager_->FindSequence(*this) : nullptr;
    Tween* child = sequence ? manager_->FindNestable(*this, tween) : nullptr;
    if (child && sequence->Join(*child)) manager_->MarkNested(*this, tween);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    TweenSequence* sequence = manager_ ? manager_->FindSequence(*this) : nullptr;
    Tween* child = sequence ? manager_->FindNestable(*this, tween) : nullptr;
    if (child && sequence->Insert(at, *child)) manager_->MarkNested(*this, tween);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenSequence* sequence = manager_ ? manager_->FindSequence(*this) : nullptr) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (TweenSequence* sequence = manager_ ? manager_->FindSequence(*this) : nullptr) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

}  // namespace engine
