/*
 * Answers queries over the scene's objects; the list of drawings is cached and rebuilt when the
 * contents stamp has moved.
 */
#include "engine/core/Scene.h"

#include "engine/core/ModelRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SpriteRenderer.h"

namespace engine {

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

const std::vector<SceneDrawing>& Scene::Drawings() const {
    // Contents stamps are at least 1 and the cached one starts at 0, so the first call builds the
    // list. A later rebuild replaces the entries behind the returned reference.
    if (drawingsStamp_ == contentsStamp_) return drawings_;
    drawings_.clear();
    for (const auto& object : objects_) {
        for (const auto& component : object->Components()) {
            if (const auto* model = dynamic_cast<const ModelRenderer*>(component.get()))
                drawings_.push_back({object.get(), model, nullptr});
            else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get()))
                drawings_.push_back({object.get(), nullptr, sprite});
        }
    }
    drawingsStamp_ = contentsStamp_;
    return drawings_;
}

}  // namespace engine
