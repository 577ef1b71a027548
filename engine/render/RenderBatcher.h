#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

// One instance as a renderer uploads it: 96 bytes.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;             // base colour times the draw's colour
    glm::vec4 emissiveSpecular;   // rgb emissive, a specular strength
};

// Instances [first, first + count) of InstanceList() drawn with one call.
struct MeshBatch {
    MeshId mesh = kNoMesh;
    bool unlit = false;
    bool blended = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A corner of a flat quad (shadow, sprite or canvas rectangle).
struct QuadVertex {
    glm::vec3 position;  // world units, or viewport pixels for the canvas
    glm::vec2 uv;
    glm::u8vec4 colour;
};

// Quads [first, first + count) of QuadVertices() (four corners each,
// top-left, top-right, bottom-right, bottom-left) drawn with one call.
struct QuadBatch {
    TextureId texture = kNoTexture;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Turns a frame into the few draw calls a renderer makes: mesh instances
// grouped by mesh and pass (opaque before blended; opaque instances and
// batches nearest first, each batch placed by its nearest instance's origin;
// blended instances in the order they were added), all blob shadows in one call, and sprites and
// canvas quads in order, merging neighbours that share a texture. Every
// renderer uses it, so the headless one counts the calls the real one makes.
// Things that cannot show (no mesh, alpha 0, no area) are left out.
class RenderBatcher {
public:
    // Called once per drawn frame; reuses its storage, so a warm batcher
    // allocates nothing.
    void Build(const RenderFrame& frame);

    const std::vector<InstanceData>& InstanceList() const { return instances_; }
    const std::vector<MeshBatch>& MeshBatches() const { return meshBatches_; }
    const std::vector<QuadVertex>& QuadVertices() const { return quads_; }
    // Empty, or the single batch of every shadow.
    const std::vector<QuadBatch>& ShadowBatches() const { return shadowBatches_; }
    const std::vector<QuadBatch>& SpriteBatches() const { return spriteBatches_; }
    const std::vector<QuadBatch>& CanvasBatches() const { return canvasBatches_; }
    std::uint32_t QuadCount() const { return static_cast<std::uint32_t>(quads_.size() / 4); }

    int DrawCalls() const;
    // What the last built frame draws, with DrawCalls() as its draw calls.
    RenderStats Stats() const;

private:
    void BuildMeshes(const RenderFrame& frame);
    void BuildShadows(const RenderFrame& frame);
    void BuildSprites(const RenderFrame& frame);
    void BuildCanvas(const RenderFrame& frame);
    void AddQuad(const glm::vec3 corners[4], glm::vec4 uv, glm::vec4 colour);
    static void Extend(std::vector<QuadBatch>& batches, TextureId texture, std::uint32_t quad);

    struct MeshKey {
        std::uint64_t key;  // mesh, pass and program
        float depth;        // normalised device depth of an opaque instance's origin, else 0
        std::uint32_t index;
    };
    std::vector<MeshKey> keys_;
    std::vector<float> nearest_;
    std::vector<std::uint32_t> order_;
    std::vector<MeshBatch> sortedBatches_;
    std::vector<InstanceData> instances_;
    std::vector<MeshBatch> meshBatches_;
    std::vector<QuadVertex> quads_;
    std::vector<QuadBatch> shadowBatches_;
    std::vector<QuadBatch> spriteBatches_;
    std::vector<QuadBatch> canvasBatches_;
};

}  // namespace engine
