#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class Engine;
class Scene;

// A thing in a scene: a name, a tag, a layer, an active flag, a transform in
// a hierarchy, and components. Its scene owns it; everyone else holds a
// Ref<SceneObject>, which reads as none once the object is destroyed.
class SceneObject {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        transform_.MarkChanged();
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation and enable hooks of the behaviours that
    // become active; deactivating runs the disable hooks and stops their routines.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const { return engine_; }
    std::uint32_t Id() const { return id_; }
    Ref<SceneObject> GetRef() { return Ref<SceneObject>(this, token_); }
    const LifeTokenPtr& Token() const { return token_; }
    // True from the moment Destroy was requested.
    bool IsDestroyRequested() const { return destroyRequested_; }
    // True when this object or an ancestor carries a rigid body.
    bool OnRigidBody() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }

    // This object's and its descendants' components of a type, depth first,
    // parents before children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.Children()) child->Owner().GetComponentsInChildren(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* found = t->Owner().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Behaviour;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive(bool runHooks);
    void RunActivationHooks();
    void RunDeactivationHooks();

    Engine& engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool hooksDeferred_ = true;
    bool hasRigidBody_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeTokenPtr token_;
};

}  // namespace engine
