/*
 * Generates triangle meshes with normals and texture coordinates, centred on the origin except for
 * the hemisphere, whose flat side lies at y = 0. Round shapes describe their profile as a list of
 * rings from top to bottom, which Lathe turns into vertices and triangles; the box, pyramid and
 * plane place their corners directly. Both ways go through AddVertex, which keeps positions,
 * normals and uvs equally long. Segment and ring counts that are too small are raised to a usable
 * minimum.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace engine::Primitives {
namespace {

constexpr float kPi = 3.14159265358979f;

// Normalizes the normal, so callers may pass one of any length except zero, such as a plain cross
// product.
void AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    mesh.uvs.push_back(uv);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// One ring of a surface of revolution around +Y. The normal is given in the
// plane of the profile: x outwards from the axis, y along it.
struct Ring {
    // Two rings at the same height and radius but with different normals make a hard edge,
    // provided the first has joinNext false.
    float y;
    float radius;  // 0 makes a pole: triangles there shrink to fans
    glm::vec2 normal;
    float v;
    bool joinNext = true;  // false where the next ring starts a new face (a hard edge)
    float turnOffset = 0.0f;  // in segments; 0.5 centres a tip's normals between its neighbours
};

// Sweeps rings, listed from the top of the shape to its bottom, around the
// axis. Vertices are repeated at the seam so texture coordinates wrap.
void Lathe(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    // Vertices already in the mesh shift the new indices. Vertex j of ring r is base + r * perRing
    // + j.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // One more than the segments: the first and last vertex of a ring share a place, but their u
    // differs by 1.
    const auto perRing = static_cast<std::uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            // The offset turns the normal and moves u together. On a pole the position stays put,
            // as the radius is 0.
            const float u = (static_cast<float>(j) + ring.turnOffset) / static_cast<float>(segments);
            const float angle = 2.0f * kPi * u;
            const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
            const glm::vec3 position = out * ring.radius + glm::vec3(0.0f, ring.y, 0.0f);
            const glm::vec3 normal = out * ring.normal.x + glm::vec3(0.0f, ring.normal.y, 0.0f);
            AddVertex(mesh, position, normal, {u, ring.v});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        if (!rings[r].joinNext) {
            continue;
        }
        const std::uint32_t upper = base + static_cast<std::uint32_t>(r) * perRing;
        const std::uint32_t lower = upper + perRing;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // Angles grow from +X towards +Z, which runs clockwise seen from
            // outside, hence the order within each triangle.
            if (rings[r].radius > 0.0f) {
                // Skipped below a pole, where the two upper corners coincide; the next test does
                // the same for the lower ones. A sphere of 3 segments and 2 rings so gets 3
                // triangles in each band, 6 in all.
                AddTriangle(mesh, upper + j, upper + j + 1, lower + j + 1);
            }
            if (rings[r + 1].radius > 0.0f) {
                AddTriangle(mesh, upper + j, lower + j + 1, lower + j);
            }
        }
    }
}

}  // namespace

MeshData Box(glm::vec3 size) {
    MeshData mesh;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face has four vertices of its own, 24 in all, because corners shared between faces
    // could hold only one normal.
    for (const glm::vec3& n : faces) {
        // up x n gives the face's right-hand axis, so (right, up) runs
        // counter-clockwise seen from outside.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, -n.y) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, n);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // Scaling by half turns the unit cube's corner into the box's. For size (2, 4, 6), the
            // first corner of the +X face is (1, -2, 3) with uv (0, 1), its bottom left, since v =
            // 0 is the top.
            AddVertex(mesh, (n + right * c.x + up * c.y) * half, n, {0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y});
        }
        AddTriangle(mesh, first, first + 1, first + 2);
        AddTriangle(mesh, first, first + 2, first + 3);
    }
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The sine of kPi is not exactly 0 in float, so poles get an exact 0. That keeps them on
        // the axis and lets Lathe recognise them by their radius.
        const bool pole = i == 0 || i == rings;
        const glm::vec2 normal(pole ? 0.0f : std::sin(polar), std::cos(polar));
        profile.push_back({radius * normal.y, pole ? 0.0f : radius * normal.x, normal,
                           static_cast<float>(i) / static_cast<float>(rings)});
    }
    MeshData mesh;
    Lathe(mesh, profile, segments);
    return mesh;
}

MeshData Hemisphere(float radius, int segments, int rings, bool base) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        const float polar = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The ends are set exactly: the pole lies on the axis, and the equator at y = 0 with a
        // level normal, where the base ring meets it.
        const glm::vec2 normal(i == 0 ? 0.0f : i == rings ? 1.0f : std::sin(polar), i == rings ? 0.0f : std::cos(polar));
        profile.push_back({radius * normal.y, i == 0 ? 0.0f : radius * normal.x, normal,
                           0.5f * static_cast<float>(i) / static_cast<float>(rings), i < rings});
    }
    if (base) {
        // Repeats the rim with a normal pointing down, then closes the disc at its centre. The
        // equator ring has joinNext false, so the edge between dome and base stays hard.
        profile.push_back({0.0f, radius, {0, -1}, 1.0f});
        profile.push_back({0.0f, 0.0f, {0, -1}, 1.0f});
    }
    MeshData mesh;
    Lathe(mesh, profile, segments);
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    MeshData mesh;
    // Three pairs of rings: top disc, wall and bottom disc. Both rims appear twice, once with the
    // disc's normal and once with the wall's. With 8 segments this makes 54 vertices and 32
    // triangles.
    Lathe(mesh,
          {{h, 0.0f, {0, 1}, 0.0f},
           {h, radius, {0, 1}, 0.0f, false},
           {h, radius, {1, 0}, 0.0f},
           {-h, radius, {1, 0}, 1.0f, false},
           {-h, radius, {0, -1}, 1.0f},
           {-h, 0.0f, {0, -1}, 1.0f}},
          segments);
    return mesh;
}

MeshData Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side runs from the tip along (radius, -height), and (height, radius) is perpendicular to
    // it, pointing outwards. Radius 3 and height 4 give (0.8, 0.6).
    const glm::vec2 side = glm::normalize(glm::vec2(height, radius));
    MeshData mesh;
    Lathe(mesh,
          {{h, 0.0f, side, 0.0f, true, 0.5f},
           {-h, radius, side, 1.0f, false},
           {-h, radius, {0, -1}, 1.0f},
           {-h, 0.0f, {0, -1}, 1.0f}},
          segments);
    return mesh;
}

MeshData Pyramid(float width, float depth, float height) {
    MeshData mesh;
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    const float h = height * 0.5f;
    // Counter-clockwise seen from above.
    const glm::vec3 corners[4] = {{-x, -h, z}, {x, -h, z}, {x, -h, -z}, {-x, -h, -z}};
    const glm::vec3 tip(0.0f, h, 0.0f);
    for (int k = 0; k < 4; ++k) {
        const glm::vec3& a = corners[k];
        const glm::vec3& b = corners[(k + 1) % 4];
        // With a and b counter-clockwise from above, this points outwards and up. A 2 x 2 x 2
        // pyramid gives (0, 2, 4) for its +Z side. The three vertices are not shared with other
        // sides, so each side is shaded flat.
        const glm::vec3 n = glm::cross(b - a, tip - a);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        AddVertex(mesh, a, n, {0.0f, 1.0f});
        AddVertex(mesh, b, n, {1.0f, 1.0f});
        AddVertex(mesh, tip, n, {0.5f, 0.0f});
        AddTriangle(mesh, first, first + 1, first + 2);
    }
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec3& c : corners) {
        // Dividing by x and z gives -1 or 1 and so a uv of 0 or 1; width and depth must not be 0.
        AddVertex(mesh, c, {0, -1, 0}, {0.5f + 0.5f * c.x / x, 0.5f + 0.5f * c.z / z});
    }
    // The corners run counter-clockwise from above, but the base is seen from below, so its
    // triangles take them in reverse.
    AddTriangle(mesh, first, first + 3, first + 2);
    AddTriangle(mesh, first, first + 2, first + 1);
    return mesh;
}

MeshData Plane(float width, float depth, int segmentsX, int segmentsZ) {
    segmentsX = std::max(segmentsX, 1);
    segmentsZ = std::max(segmentsZ, 1);
    MeshData mesh;
    for (int k = 0; k <= segmentsZ; ++k) {
        for (int i = 0; i <= segmentsX; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segmentsX);
            const float v = static_cast<float>(k) / static_cast<float>(segmentsZ);
            AddVertex(mesh, {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segmentsX + 1);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segmentsZ); ++k) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segmentsX); ++i) {
            // a + stride is the vertex one row further towards +Z. With 2 segments along x the
            // stride is 3, and the second cell of the first row gives triangles 1, 4, 5 and 1, 5,
            // 2, both facing up.
            const std::uint32_t a = k * stride + i;
            AddTriangle(mesh, a, a + stride, a + stride + 1);
            AddTriangle(mesh, a, a + stride + 1, a + 1);
        }
    }
    return mesh;
}

MeshData Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the length of the straight part, as height includes both caps. A height below twice the
    // radius leaves no shaft, and the shape becomes a sphere of the full radius.
    const float shaft = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * (shaft + radius);
    std::vector<Ring> profile;
    for (int end = 0; end < 2; ++end) {
        const float offset = end == 0 ? shaft : -shaft;
        for (int i = 0; i <= rings; ++i) {
            // The second cap carries on where the first stopped, from 90 to 180 degrees. Joining
            // the last ring of the first cap to the first ring of the second makes the wall of the
            // shaft.
            const float polar = 0.5f * kPi * static_cast<float>(i + end * rings) / static_cast<float>(rings);
            const bool pole = (end == 0 && i == 0) || (end == 1 && i == rings);
            const bool equator = (end == 0 && i == rings) || (end == 1 && i == 0);
            const glm::vec2 normal(pole ? 0.0f : equator ? 1.0f : std::sin(polar),
                                   equator ? 0.0f : std::cos(polar));
            const float y = offset + radius * normal.y;
            // Without a shaft the two equators coincide, and joining them
            // would add a band of zero-area triangles.
            const bool join = !(end == 0 && equator && shaft <= 0.0f);
            // v follows the height instead of the ring number. For radius 1 and height 4 the poles
            // get 0 and 1, and the equators at y = 1 and y = -1 get 0.25 and 0.75.
            profile.push_back({y, pole ? 0.0f : radius * normal.x, normal, 0.5f - y / total, join});
        }
    }
    MeshData mesh;
    Lathe(mesh, profile, segments);
    return mesh;
}

}  // namespace engine::Primitives
