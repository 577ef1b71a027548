#pragma once
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/MeshData.h"
#include "engine/render/RenderIds.h"

// Uploaded meshes: one vertex array each, with interleaved position,
// normal, texture coordinate and, for meshes that have them, shade, and
// 32-bit indices.
class GlMeshStore {
public:
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    // Attribute locations the mesh shader reads.
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kUv = 2;
    // Off in meshes without shades, which then read the constant the mesh
    // pass sets, white.
    static constexpr GLuint kShade = 9;

    GlMeshStore() = default;
    ~GlMeshStore();
    GlMeshStore(const GlMeshStore&) = delete;
    GlMeshStore& operator=(const GlMeshStore&) = delete;

    // The mesh must be valid (MeshData::Problem is empty).
    engine::MeshId Add(const engine::MeshData& mesh);
    // nullptr for an id this store never gave.
    const Mesh* Find(engine::MeshId id) const;

private:
    std::vector<Mesh> meshes_;
};
