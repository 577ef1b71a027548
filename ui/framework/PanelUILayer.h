#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "ui/framework/AUILayer.h"
#include "ui/framework/IPanelController.h"
#include "ui/framework/PanelPriorityLayerList.h"

namespace UIFramework {

// The layer of the panels: no queue and no history; a panel shows at once,
// hides with its out-animation, and sits under the group of its priority.
class PanelUILayer : public AUILayer<IPanelController> {
public:
    PanelPriorityLayerList& PriorityLayers() { return priorityLayers; }
    void SetPriorityLayers(PanelPriorityLayerList layers) { priorityLayers = std::move(layers); }

    // A panel goes under the group of its priority; anything else as the
    // base places it.
    void ReparentScreen(IUIScreenController& controller, engine::Transform& screenTransform) override;
    void ShowScreen(IPanelController& screen) override;
    void ShowScreen(IPanelController& screen, std::shared_ptr<IScreenProperties> properties) override;
    // Always with the out-animation.
    void HideScreen(IPanelController& screen) override;
    // False when the panel is not registered here.
    bool IsPanelVisible(UIFramework::ScreenId panelId) const;

private:
    void ReparentToParaLayer(PanelPriority priority, engine::Transform& screenTransform);

    PanelPriorityLayerList priorityLayers;
};

}  // namespace UIFramework
