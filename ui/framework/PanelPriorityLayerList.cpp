/*
 * Turns the authored list of priority groups into the map that the panel layer searches when it
 * chooses a panel's parent.
 */
#include "ui/framework/PanelPriorityLayerList.h"

#include <utility>

#include "engine/base/Log.h"

namespace UIFramework {

PanelPriorityLayerList::PanelPriorityLayerList(std::vector<PanelPriorityLayerListEntry> entries)
    : paraLayers(std::move(entries)) {}

const std::map<PanelPriority, engine::Ref<engine::SceneObject>>& PanelPriorityLayerList::ParaLayerLookup() {
    if (lookup.empty()) CacheLookup();
    return lookup;
}

void PanelPriorityLayerList::CacheLookup() {
    lookup.clear();
    for (const PanelPriorityLayerListEntry& entry : paraLayers) {
        engine::Transform* parent = entry.TargetParent();
        // An entry without a live parent still claims its priority, with an empty reference, so a
        // later entry for the same priority is rejected even if its group exists.
        engine::Ref<engine::SceneObject> group = parent ? parent->Owner().GetRef() : engine::Ref<engine::SceneObject>();
        if (!lookup.emplace(entry.Priority(), std::move(group)).second) {
            engine::Log::Error("[PanelUILayer] Priority " + ToString(entry.Priority()) +
                               " is listed more than once in the priority layers; keeping its first entry.");
        }
    }
}

}  // namespace UIFramework
