#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneOperation.h"

namespace engine {

class ModelRenderer;
class SceneObject;
class SpriteRenderer;

// A model or a sprite of a scene, with the object it is on: one of the two
// pointers is set.
struct SceneDrawing {
    const SceneObject* object;
    const ModelRenderer* model;
    const SpriteRenderer* sprite;
};

// A numbered scene: it owns its scene objects (roots and children alike, in
// the order they were made). The engine loads scenes next to each other.
class Scene {
public:
    Scene(int number, std::string name) : number_(number), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Number() const { return number_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    // Objects without a parent, in the order they were made.
    std::vector<SceneObject*> Roots() const;
    // Every model and sprite of the scene, active or not, in the order of
    // Objects() and of each object's components: the few things a frame's
    // drawing looks at, out of the many objects a scene holds. Listed again
    // after objects with them come or go.
    const std::vector<SceneDrawing>& Drawings() const;

private:
    friend class Engine;
    friend class SceneObject;

    void ForgetDrawings() { drawingsListed_ = false; }
    int number_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    mutable std::vector<SceneDrawing> drawings_;
    mutable bool drawingsListed_ = false;
};

}  // namespace engine
