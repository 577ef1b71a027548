/*
 * Copies, merges and checks triangle meshes. Append builds one mesh out of placed parts, keeping
 * the per-vertex arrays in step and shifting each part's indices past the vertices already
 * present. Problem checks the rules that Append relies on but does not test itself, such as one
 * normal per position.
 */
#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

MeshData MeshData::Clone() const {
    MeshData copy;
    copy.positions = positions;
    copy.normals = normals;
    copy.uvs = uvs;
    copy.shades = shades;
    copy.indices = indices;
    return copy;
}

void MeshData::Append(const MeshData& part, const glm::mat4& place, glm::vec4 shade) {
    const std::size_t base = positions.size();
    // Decided before positions grows. An empty mesh passes the second test as 0 == 0, so its first
    // part settles whether there are uvs; once dropped, they do not return with later parts.
    const bool keepUvs = part.uvs.size() == part.positions.size() && uvs.size() == base;
    shades.resize(base, glm::vec4(1.0f));
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // scales a normal's x by 0.5. This needs a `place` that can be inverted.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        positions.emplace_back(place * glm::vec4(part.positions[i], 1.0f));
        normals.push_back(glm::normalize(turn * part.normals[i]));
        shades.push_back(shade);
        if (keepUvs) {
            uvs.push_back(part.uvs[i]);
        }
    }
    if (!keepUvs) {
        uvs.clear();
    }
    // A negative determinant means the placement mirrors, which would turn front sides into back
    // sides; swapping two corners of each triangle undoes that.
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    const auto offset = static_cast<std::uint32_t>(base);
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = part.indices[i] + offset, b = part.indices[i + 1] + offset,
                            c = part.indices[i + 2] + offset;
        if (mirrored) {
            indices.insert(indices.end(), {a, c, b});
        } else {
            indices.insert(indices.end(), {a, b, c});
        }
    }
}

// Returns the first problem found. The size checks come before the index check, so an index below
// the position count is valid for every array that is filled.
std::string MeshData::Problem() const {
    if (positions.empty() || indices.empty()) {
        return "the mesh has no triangles";
    }
    if (normals.size() != positions.size()) {
        return "the mesh has " + std::to_string(normals.size()) + " normals for " +
               std::to_string(positions.size()) + " positions";
    }
    if (!uvs.empty() && uvs.size() != positions.size()) {
        return "the mesh has " + std::to_string(uvs.size()) + " texture coordinates for " +
               std::to_string(positions.size()) + " positions";
    }
    if (!shades.empty() && shades.size() != positions.size()) {
        return "the mesh has " + std::to_string(shades.size()) + " shades for " + std::to_string(positions.size()) +
               " positions";
    }
    if (indices.size() % 3 != 0) {
        return "the mesh's index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    for (std::uint32_t index : indices) {
        if (index >= positions.size()) {
            return "the mesh's index " + std::to_string(index) + " is past its " +
                   std::to_string(positions.size()) + " vertices";
        }
    }
    return {};
}

}  // namespace engine
