#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneOperation.h"

namespace engine {

class SceneObject;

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

private:
    friend class Engine;
    friend class SceneObject;
    int number_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
