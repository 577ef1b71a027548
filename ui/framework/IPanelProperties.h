#pragma once
#include "ui/framework/IScreenProperties.h"
#include "ui/framework/PanelPriority.h"

namespace UIFramework {

// The settings of a panel: the priority group it is placed in.
class IPanelProperties : public IScreenProperties {
public:
    virtual PanelPriority Priority() const = 0;
    virtual void SetPriority(PanelPriority priority) = 0;
};

}  // namespace UIFramework
