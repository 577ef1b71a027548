/*
 * State changes go through SetIsOnWithoutNotify, which stores the value and then switches the two
 * look objects; SetIsOn adds the bindings, and Click puts the interactable check in front.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // A copy, since a binding may change the bindings or remove the toggle.
    const std::vector<ChangeBinding> calls = onValueChanged_;
    // Passes `on` rather than isOn_, which an earlier binding may have flipped or destroyed along
    // with the toggle.
    for (const ChangeBinding& binding : calls)
        if (binding.call) binding.call(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowLooks();
}

void Toggle::AddOnValueChanged(std::string operation, std::string argument, std::function<void(bool)> call) {
    onValueChanged_.push_back({std::move(operation), std::move(argument), std::move(call)});
}

void Toggle::SetOnLook(SceneObject* look) {
    // The new look is matched to the state at once; the one it replaces keeps its active state.
    onLook_ = look ? look->GetRef() : Ref<SceneObject>();
    ShowLooks();
}

void Toggle::SetOffLook(SceneObject* look) {
    offLook_ = look ? look->GetRef() : Ref<SceneObject>();
    ShowLooks();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnEnabled() {
    Pressable::OnEnabled();
    ShowLooks();
}

void Toggle::ShowLooks() {
    if (SceneObject* look = onLook_.Get()) look->SetActive(isOn_);
    if (SceneObject* look = offLook_.Get()) look->SetActive(!isOn_);
}

}  // namespace engine
