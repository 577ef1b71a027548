#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Binding.h"
#include "engine/ui/Pressable.h"

namespace engine {

// A button: a tap (or Click) calls its bindings in the order they were added.
class Button final : public Pressable {
public:
    using ClickBinding = Binding<>;

    void AddOnClick(std::string operation, std::string argument, std::function<void()> call);
    void ClearOnClick() { onClick_.clear(); }
    const std::vector<ClickBinding>& OnClick() const { return onClick_; }

    // Calls every binding, as a tap does; does nothing and returns false
    // when the button is not interactable. Bindings may change the button's
    // bindings or remove the button; the calls that were due still happen.
    bool Click();

protected:
    void OnTapped() override { Click(); }

private:
    std::vector<ClickBinding> onClick_;
};

}  // namespace engine
