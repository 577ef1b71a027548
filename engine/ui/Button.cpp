#include "engine/ui/Button.h"

namespace engine {

void Button::AddOnClick(std::string operation, std::string argument, std::function<void()> call) {
    onClick_.push_back({std::move(operation), std::move(argument), std::move(call)});
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A copy, since a binding may add bindings or destroy this button.
    const std::vector<ClickBinding> calls = onClick_;
    for (const ClickBinding& binding : calls)
        if (binding.call) binding.call();
    return true;
}

}  // namespace engine
