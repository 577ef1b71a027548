#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Template.h"

namespace LevelBuilderNS {

// One obstacle of a layout: a template placed relative to the obstacles parent.
struct Obstacle {
    // The name the level data gives the template by (see ObstacleFootprints).
    std::string TemplateKey;
    // The template cloned for the obstacle; the loader resolves it from
    // TemplateKey. Null when the data was loaded without templates (the checker).
    const engine::Template* Template = nullptr;
    // The centre of the obstacle's footprint, relative to the obstacles parent.
    glm::vec3 Position{0.0f};
    // Euler angles in degrees, relative to the obstacles parent.
    glm::vec3 Rotation{0.0f};
    // The clone's local scale; (0, 0, 0) keeps the template's own scale.
    glm::vec3 Scale{0.0f};
};

}  // namespace LevelBuilderNS
