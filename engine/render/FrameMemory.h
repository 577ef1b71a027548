#pragma once
#include <cstdint>

#include "engine/render/RenderFrame.h"

namespace engine {

// Remembers the frame on screen, to tell whether the next one would show
// anything new: it does when it differs from it in anything drawn, when
// texture pixels changed since (the renderer's count of texture updates),
// or when the picture on screen was lost (Forget: a window uncovered,
// resized or shown again).
class FrameMemory {
public:
    bool ShowsSomethingNew(const RenderFrame& frame, std::uint64_t textureUpdates) const {
        return !remembered_ || textureUpdates != textureUpdates_ || !(frame == shown_);
    }
    // Called when a frame has been drawn and shown.
    void Remember(const RenderFrame& frame, std::uint64_t textureUpdates) {
        shown_.CopyFrom(frame);
        textureUpdates_ = textureUpdates;
        remembered_ = true;
    }
    void Forget() { remembered_ = false; }

private:
    RenderFrame shown_;
    std::uint64_t textureUpdates_ = 0;
    bool remembered_ = false;
};

}  // namespace engine
