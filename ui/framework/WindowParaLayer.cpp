/*
 * Collects popups under this layer and switches the darkening object on and off for them. Without
 * a darkening object both darkening methods do nothing.
 */
#include "ui/framework/WindowParaLayer.h"

#include <algorithm>

namespace UIFramework {

void WindowParaLayer::SetDarkenBgObject(engine::SceneObject* object) {
    darkenBgObject = object ? object->GetRef() : engine::Ref<engine::SceneObject>();
}

void WindowParaLayer::AddScreen(engine::Transform& screenRectTransform) {
    screenRectTransform.SetParent(&GetTransform(), false);
    containedScreens.push_back(screenRectTransform.Owner().GetRef());
}

void WindowParaLayer::RefreshDarken() {
    engine::SceneObject* darken = darkenBgObject.Get();
    if (darken == nullptr) return;
    // Placed popups are not taken off the list when they are destroyed, so a Ref that no longer
    // resolves is skipped.
    const bool anyActive =
        std::any_of(containedScreens.begin(), containedScreens.end(),
                    [](const engine::Ref<engine::SceneObject>& screen) { return screen && screen->ActiveSelf(); });
    darken->SetActive(anyActive);
}

void WindowParaLayer::DarkenBG() {
    engine::SceneObject* darken = darkenBgObject.Get();
    if (darken == nullptr) return;
    // Switched on without looking at the popups, since DoShow calls this before the new popup is
    // shown.
    darken->SetActive(true);
    darken->GetTransform().SetAsLastSibling();
}

}  // namespace UIFramework
