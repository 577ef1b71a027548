#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A triangle mesh in memory, before it is handed to a renderer. Triangles
// wind counter-clockwise when seen from outside (their front side).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // empty, or one per position; v = 0 is the top of a texture
    // Empty, or one per position: rgb multiplies the colour the mesh is
    // drawn with, a its highlight strength. Parts of one mesh can so differ
    // in colour and still be drawn as one instance.
    std::vector<glm::vec4> shades;
    std::vector<std::uint32_t> indices;

    MeshData() = default;
    MeshData(MeshData&&) noexcept = default;
    MeshData& operator=(MeshData&&) noexcept = default;
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    MeshData Clone() const;

    // Adds a copy of `part`, moved by `place` (normals turned to match,
    // triangles rewound if `place` mirrors), every vertex of it shaded
    // `shade`. Vertices already here without a shade get white, which
    // changes nothing. Texture coordinates stay only while every part added
    // has them.
    void Append(const MeshData& part, const glm::mat4& place, glm::vec4 shade = glm::vec4(1.0f));

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Empty when a renderer can take the mesh, otherwise what is wrong with it.
    std::string Problem() const;
};

}  // namespace engine
