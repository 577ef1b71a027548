#pragma once
#include <type_traits>

#include "ui/framework/AUIScreenController.h"
#include "ui/framework/IPanelController.h"
#include "ui/framework/IPanelProperties.h"
#include "ui/framework/PanelProperties.h"

namespace UIFramework {

// A panel: shown and hidden at once by identifier, placed in the group of
// its template's priority. APanelController<> is the panel with the stock
// PanelProperties.
template <class T = PanelProperties>
class APanelController : public AUIScreenController<T>, public virtual IPanelController {
    static_assert(std::is_base_of_v<IPanelProperties, T>, "a panel's properties are panel properties");

public:
    PanelPriority Priority() const override {
        const auto& props = this->Properties();
        return props ? props->Priority() : PanelPriority::None;
    }
};

}  // namespace UIFramework
