#pragma once
#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic;

enum class PressState { Normal, Pressed, Disabled };

// How a button or toggle shows its state on its target graphic: a tint
// multiplied into the graphic's colour and, for a canvas image, optionally
// a sprite shown in place of its own.
struct PressLooks {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::optional<Sprite> pressedSprite;
    std::optional<Sprite> disabledSprite;
};

// The part of buttons and toggles that taps reach. A tap reaches the
// pressable nearest above (or on) the graphic it hit. It is pressed while a
// pointer that went down on it stays over it, and is tapped when that
// pointer comes up over it. It reacts only while interactable: its own flag,
// its behaviour active and enabled, and every canvas group above it
// interactable; otherwise it shows its disabled look.
class Pressable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // The graphic that shows the looks; by default the first graphic on the
    // pressable's own object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    const PressLooks& Looks() const { return looks_; }
    void SetLooks(const PressLooks& looks);

    PressState State() const;

protected:
    // Called when a tap ends over the pressable while it is interactable.
    virtual void OnTapped() = 0;

    void OnEnabled() override { ApplyLook(); }
    void OnDisabled() override;
    // Keeps the look current when a canvas group above changes.
    void OnAfterFrame() override { ApplyLook(); }

private:
    friend class CanvasInput;
    void SetPressed(bool pressed);
    void ApplyLook();

    bool interactable_ = true;
    bool pressed_ = false;
    // Whether a canvas group above switches taps off, as found when the
    // groups and the hierarchy were last as counted here.
    mutable bool blockedByGroup_ = false;
    mutable std::uint64_t groupsSeen_ = ~0ull;
    mutable std::uint64_t hierarchySeen_ = ~0ull;
    Ref<Graphic> target_;
    bool targetChosen_ = false;
    PressLooks looks_;
    std::optional<PressState> shown_;
};

}  // namespace engine
