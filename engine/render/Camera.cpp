#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

Camera Camera::LookingAlongZ(glm::vec3 eye, float verticalFovDegrees, Viewport viewport, float nearPlane,
                             float farPlane) {
    Camera camera;
    // Camera space looks along -Z with +X right and +Y up; flipping Z alone
    // turns world +Z into the viewing direction and keeps X and Y.
    camera.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                  glm::translate(glm::mat4(1.0f), -eye);
    const float aspect = viewport.Empty() ? 1.0f
                                          : static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    camera.projection = glm::perspective(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
    camera.viewport = viewport;
    return camera;
}

glm::vec3 Camera::Eye() const {
    return glm::vec3(glm::inverse(view)[3]);
}

glm::vec3 Camera::Project(glm::vec3 world) const {
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(viewport.height), ndc.z * 0.5f + 0.5f};
}

}  // namespace engine
