/*
 * Reduces the own flag, the active state, the groups above and the pressed flag to one state, and
 * writes that state's tint and sprite to the target graphic. Changes made here end in ApplyLook,
 * which skips the write while shown_ matches, so code that replaces the target or the looks must
 * reset shown_ first.
 */
#include "engine/ui/Pressable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Pressable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyLook();
}

bool Pressable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // Every look is checked every frame; the groups above are looked up again
    // only when a group or a parent has changed since the last look.
    if (groupsSeen_ != CanvasGroup::Generation() || hierarchySeen_ != Transform::HierarchyVersion()) {
        groupsSeen_ = CanvasGroup::Generation();
        hierarchySeen_ = Transform::HierarchyVersion();
        // Cleared first, since the loop runs only while it is false. The walk starts at the
        // pressable's own transform, so a group on the same object counts too.
        blockedByGroup_ = false;
        for (const Transform* t = &GetTransform(); t && !blockedByGroup_; t = t->Parent())
            if (const auto* group = t->Owner().GetComponent<CanvasGroup>(); group && !group->Interactable())
                blockedByGroup_ = true;
    }
    return !blockedByGroup_;
}

// Once a target has been chosen, null included, the object's own graphic is no longer looked up.
Graphic* Pressable::TargetGraphic() const { return targetChosen_ ? target_.Get() : Owner().GetComponent<Graphic>(); }

void Pressable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gets a white tint and loses its look sprite, or it would keep the look last
    // shown.
    if (Graphic* old = TargetGraphic(); old && old != graphic) {
        old->SetLookTint(glm::vec4(1.0f));
        if (auto* image = dynamic_cast<CanvasImage*>(old)) image->SetLookSprite(std::nullopt);
    }
    target_ = graphic ? graphic->RefAs<Graphic>() : Ref<Graphic>();
    targetChosen_ = true;
    shown_.reset();
    ApplyLook();
}

void Pressable::SetLooks(const PressLooks& looks) {
    looks_ = looks;
    shown_.reset();
    ApplyLook();
}

PressState Pressable::State() const {
    // Disabled outranks pressed, while pressed_ itself stays set.
    if (!IsInteractable()) return PressState::Disabled;
    return pressed_ ? PressState::Pressed : PressState::Normal;
}

void Pressable::OnDisabled() {
    pressed_ = false;
    ApplyLook();
}

void Pressable::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyLook();
}

void Pressable::ApplyLook() {
    const PressState state = State();
    if (shown_ == state) return;
    Graphic* target = TargetGraphic();
    // Returns before shown_ is set, so a state not yet shown is tried again on the next call.
    if (!target) return;
    shown_ = state;
    switch (state) {
        case PressState::Normal: target->SetLookTint(looks_.normalColor); break;
        case PressState::Pressed: target->SetLookTint(looks_.pressedColor); break;
        case PressState::Disabled: target->SetLookTint(looks_.disabledColor); break;
    }
    if (auto* image = dynamic_cast<CanvasImage*>(target)) {
        image->SetLookSprite(state == PressState::Pressed    ? looks_.pressedSprite
                             : state == PressState::Disabled ? looks_.disabledSprite
                                                             : std::nullopt);
    }
}

}  // namespace engine
