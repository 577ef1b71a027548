#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How a mesh surface reacts to light. The renderer draws lit surfaces with
// a diffuse term, a small highlight and the frame's ambient light.
struct Material {
    // Surface colour; an alpha below 1 draws the surface blended, after the
    // opaque ones and without writing depth.
    glm::vec4 baseColour{1.0f, 1.0f, 1.0f, 1.0f};
    // Light the surface gives off itself, added after lighting.
    glm::vec3 emissive{0.0f, 0.0f, 0.0f};
    // Strength of the highlight, 0 (matte) to 1 (glossy).
    float specular = 0.15f;
    // Unlit surfaces show baseColour + emissive whatever the light.
    bool unlit = false;

    friend bool operator==(const Material&, const Material&) = default;

    static Material Lit(glm::vec4 colour, float specular = 0.15f) {
        Material m;
        m.baseColour = colour;
        m.specular = specular;
        return m;
    }
    static Material Unlit(glm::vec4 colour) {
        Material m;
        m.baseColour = colour;
        m.specular = 0.0f;
        m.unlit = true;
        return m;
    }
};

}  // namespace engine
