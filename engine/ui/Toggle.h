#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Pressable.h"

namespace engine {

class SceneObject;

// An on/off switch. A tap flips it. Its looks are two scene objects: the on
// look is active exactly while it is on, the off look while it is off.
class Toggle final : public Pressable {
public:
    using ChangeBinding = Binding<bool>;

    bool IsOn() const { return isOn_; }
    // Sets the state; when it changes, calls the change bindings once with
    // the new state.
    void SetIsOn(bool on);
    // Sets the state and the looks without calling anything: for showing a
    // saved state, which is no change by the player.
    void SetIsOnWithoutNotify(bool on);

    void AddOnValueChanged(std::string operation, std::string argument, std::function<void(bool)> call);
    void ClearOnValueChanged() { onValueChanged_.clear(); }
    const std::vector<ChangeBinding>& OnValueChanged() const { return onValueChanged_; }

    void SetOnLook(SceneObject* look);
    void SetOffLook(SceneObject* look);

    // Flips the toggle as a tap does; false when it is not interactable.
    bool Click();

protected:
    void OnTapped() override { Click(); }
    void OnEnabled() override;

private:
    void ShowLooks();

    bool isOn_ = false;
    std::vector<ChangeBinding> onValueChanged_;
    Ref<SceneObject> onLook_;
    Ref<SceneObject> offLook_;
};

}  // namespace engine
