#pragma once
#include <cstdint>
#include "engine/core/Component.h"

namespace engine {

// Settings for a canvas element and everything below it. Alphas multiply
// down the tree into the colours drawn. A group that is not interactable
// makes the buttons and toggles below it ignore taps (its graphics still
// catch them, so they do not reach what lies beneath). A group that does
// not block raycasts lets taps pass through its graphics to whatever is
// drawn under them.
class CanvasGroup final : public Component {
public:
    CanvasGroup() { ++generation_; }
    ~CanvasGroup() override { ++generation_; }
    // Counts every group made, gone or switched between interactable and
    // not, so buttons know when to look up their groups again.
    static std::uint64_t Generation() { return generation_; }

    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable != interactable_) ++generation_;
        interactable_ = interactable;
    }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace engine
