#pragma once
#include <cstdint>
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
    // Moves on whenever one of the scene's objects gets a component, or an
    // object leaves the scene or comes from another; never the same for two
    // scenes. Lists of the scene's components are made again only when it
    // moved.
    std::uint64_t ContentsStamp() const { return contentsStamp_; }
    // Every model and sprite of the scene, active or not, in the order of
    // Objects() and of each object's components: the few things a frame's
    // drawing looks at, out of the many objects a scene holds.
    const std::vector<SceneDrawing>& Drawings() const;

private:
    friend class Engine;
    friend class SceneObject;

    void NoteContentsChange() { contentsStamp_ = ++stamps_; }
    int number_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    static inline std::uint64_t stamps_ = 0;
    std::uint64_t contentsStamp_ = ++stamps_;
    mutable std::vector<SceneDrawing> drawings_;
    mutable std::uint64_t drawingsStamp_ = 0;
};

}  // namespace engine
