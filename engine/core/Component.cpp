/*
 * Marks the shared token dead, so outstanding references read as none.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() { token_->alive = false; }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

}  // namespace engine
