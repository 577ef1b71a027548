/*
 * Passes show and hide straight on to the panel and chooses each panel's parent from its priority.
 * The priority is read at the moment of reparenting, so properties given to ShowScreen that carry
 * another priority do not by themselves move the panel.
 */
#include "ui/framework/PanelUILayer.h"

#include <utility>

namespace UIFramework {

void PanelUILayer::ReparentScreen(IUIScreenController& controller, engine::Transform& screenTransform) {
    if (auto* panel = dynamic_cast<IPanelController*>(&controller)) {
        ReparentToParaLayer(panel->Priority(), screenTransform);
        return;
    }
    AUILayer::ReparentScreen(controller, screenTransform);
}

void PanelUILayer::ShowScreen(IPanelController& screen) { screen.Show(); }

void PanelUILayer::ShowScreen(IPanelController& screen, std::shared_ptr<IScreenProperties> properties) {
    screen.Show(std::move(properties));
}

void PanelUILayer::HideScreen(IPanelController& screen) { screen.Hide(true); }

bool PanelUILayer::IsPanelVisible(UIFramework::ScreenId panelId) const {
    const IPanelController* panel = Find(panelId);
    return panel != nullptr && panel->IsVisible();
}

void PanelUILayer::ReparentToParaLayer(PanelPriority priority, engine::Transform& screenTransform) {
    const auto& lookup = priorityLayers.ParaLayerLookup();
    auto found = lookup.find(priority);
    // An unlisted priority, an entry without a parent and a destroyed group all give null here. If
    // only Blocker is listed, a Tutorial panel goes directly under the layer.
    engine::SceneObject* group = found != lookup.end() ? found->second.Get() : nullptr;
    screenTransform.SetParent(group ? &group->GetTransform() : &GetTransform(), false);
}

}  // namespace UIFramework
