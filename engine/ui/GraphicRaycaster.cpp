/*
 * Converts the pixel to a canvas point once, then walks the canvas's elements and overwrites the
 * result at each match, so the last match in visiting order wins.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* GraphicRaycaster::Raycast(glm::vec2 viewportPixel) const {
    Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return nullptr;
    const glm::vec2 point = canvas->ViewportToCanvas(viewportPixel);
    Graphic* top = nullptr;
    auto visit = [&](SceneObject& object, const ElementState& state) {
        if (!state.blocksRaycasts) return;
        // Several graphics on one object are tested in component order, so the later one wins.
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->RaycastTarget() && graphic->Enabled() && state.frame.Drawn().Contains(point))
                top = graphic;
        }
    };
    canvas_tree::Visit(*canvas, visit);
    return top;
}

}  // namespace engine
