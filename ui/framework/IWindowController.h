#pragma once
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/WindowPriority.h"

namespace UIFramework {

// A window: read from its current properties.
class IWindowController : public virtual IUIScreenController {
public:
    virtual bool HideOnForegroundLost() const = 0;
    virtual bool IsPopup() const = 0;
    virtual UIFramework::WindowPriority WindowPriority() const = 0;
};

}  // namespace UIFramework
