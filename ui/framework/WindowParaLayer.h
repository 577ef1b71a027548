#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace UIFramework {

// The layer of the popup windows, with the object that darkens everything
// behind the popup in front.
class WindowParaLayer : public engine::Behaviour {
public:
    engine::SceneObject* DarkenBgObject() const { return darkenBgObject.Get(); }
    void SetDarkenBgObject(engine::SceneObject* object);
    // The popups placed here, in order of placement.
    const std::vector<engine::Ref<engine::SceneObject>>& ContainedScreens() const { return containedScreens; }

    // Makes the popup a child of this layer, keeping its local position,
    // rotation and scale.
    void AddScreen(engine::Transform& screenRectTransform);
    // Darkens while at least one popup placed here is still active.
    void RefreshDarken();
    // Darkens, with the darkening in front of every popup placed so far.
    void DarkenBG();

private:
    engine::Ref<engine::SceneObject> darkenBgObject;
    std::vector<engine::Ref<engine::SceneObject>> containedScreens;
};

}  // namespace UIFramework
