#include "engine/render/MeshData.h"

namespace engine {

MeshData MeshData::Clone() const {
    MeshData copy;
    copy.positions = positions;
    copy.normals = normals;
    copy.uvs = uvs;
    copy.indices = indices;
    return copy;
}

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
