#pragma once
#include <string>
#include <vector>

#include "ui/framework/UIData.h"

namespace UIFramework {

// The screens the frame creates, in creation order (the first is also the
// window opened at start), and whether their objects start hidden.
class UISettings {
public:
    // Names the asset in messages.
    std::string name = "UISettings";
    std::vector<UIData> screens;
    bool deactivateScreenObjects = true;

    // Removes, with a message each, the entries whose template carries no
    // screen controller on its root object (or that have no template). Runs
    // when the asset is loaded. Needs a current engine to build each
    // template once into an inactive probe object.
    void Validate();
};

}  // namespace UIFramework
