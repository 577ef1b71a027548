/*
 * Turns mesh data into GL buffers and hands out ids to find them by. Add interleaves the vertex
 * data, records its layout in a vertex array and appends the result; Find maps an id back to that
 * entry. Entries are not removed before the destructor, so ids stay valid for the store's life.
 */
#include "platform/gles/GlMeshStore.h"

#include <cstdint>

GlMeshStore::~GlMeshStore() {
    for (const Mesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
}

engine::MeshId GlMeshStore::Add(const engine::MeshData& data) {
    const bool shaded = !data.shades.empty();
    // Position 3, normal 3 and texture coordinate 2 make 8 floats, 32 bytes a vertex; a shade adds
    // 4, for 48 bytes.
    const std::size_t floats = shaded ? 12 : 8;
    std::vector<float> interleaved;
    interleaved.reserve(data.VertexCount() * floats);
    for (std::size_t i = 0; i < data.VertexCount(); ++i) {
        const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i];
        interleaved.insert(interleaved.end(), {data.positions[i].x, data.positions[i].y, data.positions[i].z,
                                               data.normals[i].x, data.normals[i].y, data.normals[i].z, uv.x, uv.y});
        if (shaded) {
            const glm::vec4 shade = data.shades[i];
            interleaved.insert(interleaved.end(), {shade.r, shade.g, shade.b, shade.a});
        }
    }
    Mesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute pointers made while it is bound.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    if (shaded) {
        glEnableVertexAttribArray(kShade);
        glVertexAttribPointer(kShade, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    }
    glBindVertexArray(0);
    meshes_.push_back(mesh);
    // The id is the index plus one: the first mesh gets 1, and Find subtracts it again.
    return static_cast<engine::MeshId>(meshes_.size());
}

// The pointer leads into the vector, so a later Add may move the meshes and leave it dangling.
const GlMeshStore::Mesh* GlMeshStore::Find(engine::MeshId id) const {
    return id == engine::kNoMesh || id > meshes_.size() ? nullptr : &meshes_[id - 1];
}
