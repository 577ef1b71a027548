#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

// Runs calls in a later frame, for the desktop services whose answers must
// not arrive inside the call that asked for them. A call runs in the
// per-frame step of the first frame after the one it was posted in, in the
// order calls were posted. Lives on an object of its own
// that survives scene changes; calls still queued when the engine goes are
// dropped.
class NextFrameCalls final : public engine::Behaviour {
public:
    // Queues `call` on the current engine; dropped when there is none.
    static void Post(std::function<void()> call);

    void OnFrame() override;

private:
    struct Call {
        std::uint64_t postedInFrame;
        std::function<void()> call;
    };
    std::vector<Call> queued_;
};
