/*
 * Keeps a group as a checked reference to its scene object and converts to and from the transform
 * that callers use, so no raw transform pointer is stored that could dangle.
 */
#include "ui/framework/PanelPriorityLayerListEntry.h"

namespace UIFramework {

PanelPriorityLayerListEntry::PanelPriorityLayerListEntry(PanelPriority prio, engine::Transform* parent)
    : priority(prio) {
    SetTargetParent(parent);
}

engine::Transform* PanelPriorityLayerListEntry::TargetParent() const {
    engine::SceneObject* group = targetParent.Get();
    return group ? &group->GetTransform() : nullptr;
}

void PanelPriorityLayerListEntry::SetTargetParent(engine::Transform* parent) {
    targetParent = parent ? parent->Owner().GetRef() : engine::Ref<engine::SceneObject>();
}

}  // namespace UIFramework
