#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "ui/framework/AUIScreenController.h"
#include "ui/framework/IWindowController.h"
#include "ui/framework/IWindowProperties.h"
#include "ui/framework/WindowProperties.h"

namespace UIFramework {

// A window. Unless a caller's properties suppress it, the window settings
// authored on the template (hide on foreground lost, queue priority, popup)
// are copied into the properties a caller passes, which then become the
// window's own; so they carry over to later shows. AWindowController<> is the
// window with the stock WindowProperties.
template <class TProps = WindowProperties>
class AWindowController : public AUIScreenController<TProps>, public virtual IWindowController {
    static_assert(std::is_base_of_v<IWindowProperties, TProps>, "a window's properties are window properties");

public:
    bool HideOnForegroundLost() const override {
        const auto& props = this->Properties();
        return props && props->HideOnForegroundLost();
    }
    bool IsPopup() const override {
        const auto& props = this->Properties();
        return props && props->IsPopup();
    }
    UIFramework::WindowPriority WindowPriority() const override {
        const auto& props = this->Properties();
        return props ? props->WindowQueuePriority() : UIFramework::WindowPriority::ForceForeground;
    }

    // Wired to a close button: asks whoever listens (the window layer) to
    // close this window.
    virtual void UI_Close() {
        if (this->CloseRequest().HasListeners()) this->CloseRequest().Raise(*this);
    }

protected:
    void SetProperties(std::shared_ptr<TProps> props) override {
        if (!props) return;
        const auto& current = this->Properties();
        if (!props->SuppressTemplateProperties() && current) {
            props->SetHideOnForegroundLost(current->HideOnForegroundLost());
            props->SetWindowQueuePriority(current->WindowQueuePriority());
            props->SetIsPopup(current->IsPopup());
        }
        AUIScreenController<TProps>::SetProperties(std::move(props));
    }

    // Drawn over its siblings.
    void HierarchyFixOnShow() override { this->GetTransform().SetAsLastSibling(); }
};

}  // namespace UIFramework
