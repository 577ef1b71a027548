#pragma once
#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

// A named recipe for a scene object, the way an editor would author one: it
// adds the components and children and sets their values. A clone is named
// "<template name>(Clone)". The template's active flag is the clone's.
class Template {
public:
    using Recipe = std::function<void(SceneObject& root)>;
    Template(std::string name, Recipe recipe, bool active = true)
        : name_(std::move(name)), recipe_(std::move(recipe)), active_(active) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return name_; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    void Build(SceneObject& root) const {
        if (recipe_) recipe_(root);
    }

private:
    std::string name_;
    Recipe recipe_;
    bool active_;
};

}  // namespace engine
