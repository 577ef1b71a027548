#pragma once
#include "engine/base/Ref.h"

namespace engine {

class SceneObject;
class Transform;

// Anything attached to a scene object. The scene object owns its components;
// a component lives exactly as long as its object.
class Component {
public:
    Component() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const LifeTokenPtr& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }

    template <class T>
    Ref<T> RefAs() {
        return Ref<T>(static_cast<T*>(this), token_);
    }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace engine
