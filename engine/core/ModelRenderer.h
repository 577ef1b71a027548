#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Model.h"

namespace engine {

// Draws a model at its object's world transform while the object is active.
class ModelRenderer final : public Component {
public:
    explicit ModelRenderer(Model model = {}) : model_(std::move(model)) {}
    const Model& GetModel() const { return model_; }
    void SetModel(Model model) { model_ = std::move(model); }
    // Multiplies every part's colour: fades and flashes of the whole model.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A soft shadow disc under the object, in world units (0 for none).
    glm::vec2 ShadowSize() const { return shadowSize_; }
    void SetShadowSize(const glm::vec2& size) { shadowSize_ = size; }

private:
    Model model_;
    glm::vec4 tint_{1.0f};
    bool enabled_ = true;
    glm::vec2 shadowSize_{0.0f};
};

}  // namespace engine
