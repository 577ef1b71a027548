#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

}  // namespace engine
