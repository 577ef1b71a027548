#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderIds.h"

namespace engine {

// One mesh of a model, placed relative to the model's origin.
struct ModelPart {
    MeshId mesh = kNoMesh;
    glm::mat4 local{1.0f};
    Material material;
};

// A look composed of registered meshes: a tree is a cylinder and two cones,
// a house a box and a pyramid. It holds only mesh ids, so copies are cheap
// and share the meshes.
struct Model {
    std::vector<ModelPart> parts;

    // Adds a part; returns the model so a look reads as one chain of parts.
    Model& Add(MeshId mesh, const glm::mat4& local, const Material& material) {
        parts.push_back({mesh, local, material});
        return *this;
    }
};

}  // namespace engine
