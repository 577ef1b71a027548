#pragma once
#include "ui/framework/IPanelProperties.h"

namespace UIFramework {

// The stock panel properties: a priority, None unless authored.
class PanelProperties : public IPanelProperties {
public:
    PanelProperties() = default;
    explicit PanelProperties(PanelPriority priority) : priority(priority) {}

    PanelPriority Priority() const override { return priority; }
    void SetPriority(PanelPriority value) override { priority = value; }

protected:
    PanelPriority priority = PanelPriority::None;
};

}  // namespace UIFramework
