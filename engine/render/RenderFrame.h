#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/RenderIds.h"

namespace engine {

// One directional light plus the ambient light that reaches every surface.
struct DirectionalLight {
    glm::vec3 direction{-0.35f, -0.45f, 1.0f};  // the way the light travels; need not be unit length
    glm::vec3 colour{0.75f, 0.75f, 0.72f};
    glm::vec3 ambient{0.4f, 0.4f, 0.45f};

    friend bool operator==(const DirectionalLight&, const DirectionalLight&) = default;
};

// One instance of a mesh. The renderer draws all instances of a mesh that
// share a pass (opaque or blended, lit or unlit) in one instanced call.
struct MeshDraw {
    MeshId mesh = kNoMesh;
    Material material;
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};  // multiplies the material's base colour

    friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

// A soft dark disc under an object, lying in the plane that faces `normal`.
struct BlobShadow {
    glm::vec3 centre{0.0f};
    glm::vec2 size{1.0f};  // full extent along the plane's two axes
    float opacity = 0.5f;
    glm::vec3 normal{0.0f, 0.0f, -1.0f};  // towards the viewer of the board

    friend bool operator==(const BlobShadow&, const BlobShadow&) = default;
};

// A textured rectangle in the world that always faces the camera, drawn
// blended after the meshes (floating score texts).
struct WorldSprite {
    TextureId texture = kNoTexture;
    glm::vec3 centre{0.0f};
    glm::vec2 size{1.0f};  // world units along the screen's X and Y
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::vec4 colour{1.0f};

    friend bool operator==(const WorldSprite&, const WorldSprite&) = default;
};

// A rectangle of the canvas, drawn over the 3D scene in list order.
struct CanvasQuad {
    TextureId texture = kNoTexture;
    glm::vec4 rect{0.0f};  // x, y of the top-left corner, width, height; viewport pixels
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 colour{1.0f};

    friend bool operator==(const CanvasQuad&, const CanvasQuad&) = default;
};

// Everything one frame draws. The engine refills the same frame every
// frame: Clear keeps the lists' storage, so a warm frame allocates nothing.
struct RenderFrame {
    Camera camera;
    DirectionalLight light;
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 barColour{0.0f, 0.0f, 0.0f, 1.0f};  // around the viewport on a window of another shape
    std::vector<MeshDraw> meshes;
    std::vector<BlobShadow> shadows;
    std::vector<WorldSprite> sprites;
    std::vector<CanvasQuad> canvas;

    RenderFrame() = default;
    RenderFrame(RenderFrame&&) noexcept = default;
    RenderFrame& operator=(RenderFrame&&) noexcept = default;
    RenderFrame(const RenderFrame&) = delete;
    RenderFrame& operator=(const RenderFrame&) = delete;

    // Called at the start of each frame's drawing step.
    void Clear();
    // Makes this frame equal to another, reusing this frame's storage.
    void CopyFrom(const RenderFrame& other);
    // Everything drawn alike: a frame equal to the one on screen shows
    // nothing new (given the same texture pixels).
    friend bool operator==(const RenderFrame&, const RenderFrame&) = default;

    void AddMesh(MeshId mesh, const Material& material, const glm::mat4& model, glm::vec4 colour = glm::vec4(1.0f));
    // Adds every part of a model placed by `world`; tint multiplies each
    // part's colour (fades and flashes of a whole model).
    void AddModel(const Model& model, const glm::mat4& world, glm::vec4 tint = glm::vec4(1.0f));
};

}  // namespace engine
