#pragma once
#include "ui/framework/IScreenProperties.h"
#include "ui/framework/WindowPriority.h"

namespace UIFramework {

// The settings of a window: how its requests queue, whether it hides when
// another window comes to the front, whether it is a popup, and whether
// these settings win over the ones authored on its template.
class IWindowProperties : public IScreenProperties {
public:
    virtual UIFramework::WindowPriority WindowQueuePriority() const = 0;
    virtual void SetWindowQueuePriority(UIFramework::WindowPriority priority) = 0;
    virtual bool HideOnForegroundLost() const = 0;
    virtual void SetHideOnForegroundLost(bool hide) = 0;
    virtual bool IsPopup() const = 0;
    virtual void SetIsPopup(bool popup) = 0;
    virtual bool SuppressTemplateProperties() const = 0;
    virtual void SetSuppressTemplateProperties(bool suppress) = 0;
};

}  // namespace UIFramework
