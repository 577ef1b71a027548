/*
 * Hangs a drawn look on an object: the child is made in the parent's own scene and attached before
 * it is placed, so the offset counts from the parent.
 */
#include "content/BoardPieces.h"

#include "content/Looks.h"
#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"

namespace BoardPieces {

engine::SceneObject& AddVisual(engine::SceneObject& parent, const std::string& look, glm::vec3 offset, glm::vec2 shadow) {
    engine::SceneObject& visual = parent.GetEngine().CreateObject("Visual", &parent.GetScene());
    visual.GetTransform().SetParent(&parent.GetTransform(), false);
    visual.GetTransform().SetLocalPosition(offset);
    auto& renderer = visual.AddComponent<engine::ModelRenderer>(Looks::Get(look));
    renderer.SetShadowSize(shadow);
    return visual;
}

}  // namespace BoardPieces
