#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Viewport.h"

namespace engine {

// What a frame is seen through: the matrices and where on the window the
// picture goes.
struct Camera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Viewport viewport;

    // A perspective camera at eye that looks along +Z with +Y up and +X to
    // the right on screen, as the board is seen. That view is a mirror image
    // of the usual right-handed one; the renderer copes with either.
    static Camera LookingAlongZ(glm::vec3 eye, float verticalFovDegrees, Viewport viewport,
                                float nearPlane = 0.1f, float farPlane = 100.0f);

    glm::vec3 Eye() const;

    // Where a world point is drawn: x, y in viewport pixels from its top-left
    // corner, z the depth from 0 (near plane) to 1 (far plane).
    glm::vec3 Project(glm::vec3 world) const;

    friend bool operator==(const Camera&, const Camera&) = default;
};

}  // namespace engine
