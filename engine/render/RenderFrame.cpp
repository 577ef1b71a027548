/*
 * Fills and copies the draw lists of a frame, appending in call order without filtering. Clear
 * empties the lists but leaves the camera, light and colours as they were, so those persist until
 * they are set again.
 */
#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Clear() {
    meshes.clear();
    shadows.clear();
    sprites.clear();
    canvas.clear();
}

void RenderFrame::CopyFrom(const RenderFrame& other) {
    camera = other.camera;
    light = other.light;
    clearColour = other.clearColour;
    barColour = other.barColour;
    meshes.assign(other.meshes.begin(), other.meshes.end());
    shadows.assign(other.shadows.begin(), other.shadows.end());
    sprites.assign(other.sprites.begin(), other.sprites.end());
    canvas.assign(other.canvas.begin(), other.canvas.end());
}

void RenderFrame::AddMesh(MeshId mesh, const Material& material, const glm::mat4& model, glm::vec4 colour) {
    meshes.push_back({mesh, material, model, colour});
}

void RenderFrame::AddModel(const Model& model, const glm::mat4& world, glm::vec4 tint) {
    for (const ModelPart& part : model.parts) {
        // The part's local matrix applies first and world second; swapping them would move parts
        // out of place under a rotated model.
        meshes.push_back({part.mesh, part.material, world * part.local, tint});
    }
}

}  // namespace engine
