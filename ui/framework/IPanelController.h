#pragma once
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/PanelPriority.h"

namespace UIFramework {

// A panel: its priority, from its current properties.
class IPanelController : public virtual IUIScreenController {
public:
    virtual PanelPriority Priority() const = 0;
};

}  // namespace UIFramework
