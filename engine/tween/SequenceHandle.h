#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a sequence made by TweenManager::Sequence. The added tween is
// from then on driven by the sequence (TweenSequence tells how). Adding does
// nothing when either handle is inert, the tween already belongs to a
// sequence, the tween is this sequence or contains it, or the sequence has
// begun playing.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);

private:
    friend class TweenManager;

    explicit SequenceHandle(const TweenHandle& handle) : TweenHandle(handle) {}
};

}  // namespace engine
