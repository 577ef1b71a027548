#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A triangle mesh in memory, before it is handed to a renderer. Triangles
// wind counter-clockwise when seen from outside (their front side).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // empty, or one per position; v = 0 is the top of a texture
    std::vector<std::uint32_t> indices;

    MeshData() = default;
    MeshData(MeshData&&) noexcept = default;
    MeshData& operator=(MeshData&&) noexcept = default;
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    MeshData Clone() const;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Empty when a renderer can take the mesh, otherwise what is wrong with it.
    std::string Problem() const;
};

}  // namespace engine
