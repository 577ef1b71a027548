#pragma once
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/framework/PanelPriority.h"
#include "ui/framework/PanelPriorityLayerListEntry.h"

namespace UIFramework {

// The priority groups of the panel layer, as authored, and a lookup from
// priority to group built from them on first use (and again while it is
// empty). A priority listed twice keeps its first entry; the later ones are
// reported. The lookup is not refreshed when the list changes.
class PanelPriorityLayerList {
public:
    PanelPriorityLayerList() = default;
    explicit PanelPriorityLayerList(std::vector<PanelPriorityLayerListEntry> entries);

    const std::vector<PanelPriorityLayerListEntry>& ParaLayers() const { return paraLayers; }
    std::vector<PanelPriorityLayerListEntry>& ParaLayers() { return paraLayers; }
    // Each priority's group object; a group that is gone reads as none.
    const std::map<PanelPriority, engine::Ref<engine::SceneObject>>& ParaLayerLookup();

private:
    void CacheLookup();

    std::vector<PanelPriorityLayerListEntry> paraLayers;
    std::map<PanelPriority, engine::Ref<engine::SceneObject>> lookup;
};

}  // namespace UIFramework
