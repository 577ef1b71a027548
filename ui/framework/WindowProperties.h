#pragma once
#include "ui/framework/IWindowProperties.h"

namespace UIFramework {

// The stock window properties. The constructor without arguments makes a
// window that hides when it loses the foreground; the constructors with
// arguments default that to false.
class WindowProperties : public IWindowProperties {
public:
    WindowProperties();
    explicit WindowProperties(bool suppressTemplateProperties);
    explicit WindowProperties(UIFramework::WindowPriority priority, bool hideOnForegroundLost = false,
                              bool suppressTemplateProperties = false);

    UIFramework::WindowPriority WindowQueuePriority() const override { return windowQueuePriority; }
    void SetWindowQueuePriority(UIFramework::WindowPriority priority) override { windowQueuePriority = priority; }
    bool HideOnForegroundLost() const override { return hideOnForegroundLost; }
    void SetHideOnForegroundLost(bool hide) override { hideOnForegroundLost = hide; }
    bool IsPopup() const override { return isPopup; }
    void SetIsPopup(bool popup) override { isPopup = popup; }
    bool SuppressTemplateProperties() const override { return suppressTemplateProperties_; }
    void SetSuppressTemplateProperties(bool suppress) override { suppressTemplateProperties_ = suppress; }

protected:
    bool hideOnForegroundLost;
    UIFramework::WindowPriority windowQueuePriority;
    bool isPopup;

private:
    bool suppressTemplateProperties_;
};

}  // namespace UIFramework
