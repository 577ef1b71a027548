#pragma once
#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/framework/PanelPriority.h"

namespace UIFramework {

// One priority group: the panels of `priority` are placed under `targetParent`.
class PanelPriorityLayerListEntry {
public:
    PanelPriorityLayerListEntry(PanelPriority prio, engine::Transform* parent);

    PanelPriority Priority() const { return priority; }
    void SetPriority(PanelPriority value) { priority = value; }
    // Null once the group's object is gone.
    engine::Transform* TargetParent() const;
    void SetTargetParent(engine::Transform* parent);

private:
    PanelPriority priority;
    engine::Ref<engine::SceneObject> targetParent;
};

}  // namespace UIFramework
