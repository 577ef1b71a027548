/*
 * Holds the built-in shapes to geometric rules rather than to stored vertex lists. Every entry of
 * kCases is run through the same tests: valid arrays, outward winding, closed edges, and size with
 * volume. A new shape therefore needs just a new entry, provided it is convex or a flat plane
 * facing up, since the winding test relies on that.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::MeshData;
namespace Primitives = engine::Primitives;

constexpr float kPi = 3.14159265f;

// The tolerances are fractions of the expected value. An extentTolerance of 0 also says that the
// shape is symmetric, which turns on the centring check for all three axes.
struct PrimitiveCase {
    std::string name;
    std::function<MeshData()> make;
    bool closed;
    float volume;          // expected enclosed volume (closed shapes) or area (the plane)
    float volumeTolerance;  // relative: faceted shapes hold a little less than the true solid
    glm::vec3 extent;       // full size of the bounding box
    float extentTolerance;
    glm::vec3 middle{0.0f};  // of the bounding box: the origin but for the hemisphere
};

std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) {
    return out << c.name;
}

// Left unnormalised: its length is twice the triangle's area, which the check for degenerate
// triangles needs.
glm::vec3 FaceNormal(const MeshData& mesh, std::size_t t) {
    const glm::vec3& a = mesh.positions[mesh.indices[t * 3]];
    const glm::vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

// Vertices repeated for hard edges and texture seams count as one point.
std::tuple<long, long, long> Weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class PrimitiveShape : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, IsAValidMeshWithUnitNormalsAndNoDegenerateTriangles) {
    const MeshData mesh = GetParam().make();
    EXPECT_EQ(mesh.Problem(), "");
    EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        EXPECT_GT(glm::length(FaceNormal(mesh, t)), 1e-7f) << "triangle " << t << " has no area";
    }
}

TEST_P(PrimitiveShape, TrianglesFaceOutwardAndAgreeWithTheirVertexNormals) {
    const MeshData mesh = GetParam().make();
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 face = glm::normalize(FaceNormal(mesh, t));
        glm::vec3 centre(0.0f);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.indices[t * 3 + k];
            centre += mesh.positions[v] / 3.0f;
            // Only the sign is checked, because on a curved shape the vertex normals lean away
            // from the flat facet.
            EXPECT_GT(glm::dot(face, mesh.normals[v]), 0.0f) << "triangle " << t << ", corner " << k;
        }
        // Every shape is convex, so an outward face points away from any
        // point inside (the plane, through the origin, points up).
        if (GetParam().extent.y > 0.0f) {
            // The hemisphere shows why the middle is needed: its base lies in the plane y = 0, so
            // measured from the origin the dot product would be 0. From the middle at y = 0.5 it
            // is positive.
            EXPECT_GT(glm::dot(face, centre - GetParam().middle), 0.0f) << "triangle " << t << " faces inward";
        } else {
            EXPECT_GT(face.y, 0.99f) << "triangle " << t;
        }
    }
}

TEST_P(PrimitiveShape, IsWatertightWhenClosed) {
    const MeshData mesh = GetParam().make();
    // Counts edges by direction. In a closed mesh with consistent winding, two neighbouring
    // triangles run along their shared edge in opposite directions, so a to b and b to a each
    // occur once.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const auto a = Weld(mesh.positions[mesh.indices[t * 3 + k]]);
            const auto b = Weld(mesh.positions[mesh.indices[t * 3 + (k + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge is used twice in the same direction";
        const auto reverse = edges.find({edge.second, edge.first});
        // An edge without its reverse borders a hole or the rim of an open shape.
        if (reverse == edges.end()) {
            ++open;
        }
    }
    if (GetParam().closed) {
        EXPECT_EQ(open, 0) << "edges with no neighbouring triangle";
    } else {
        EXPECT_GT(open, 0);
    }
}

TEST_P(PrimitiveShape, HasTheAskedSizeAndVolume) {
    const PrimitiveCase& c = GetParam();
    const MeshData mesh = c.make();
    // Start beyond any shape's reach, so that the first vertex replaces both bounds.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The added 1e-5 leaves room for rounding where the relative part is zero, as for the
        // plane's height of 0.
        EXPECT_NEAR(high[axis] - low[axis], c.extent[axis], c.extent[axis] * c.extentTolerance + 1e-5f) << "axis " << axis;
        // Rings with an odd number of segments are lopsided across the axis.
        if (axis == 1 || c.extentTolerance == 0.0f) {
            EXPECT_NEAR((high[axis] + low[axis]) / 2.0f, c.middle[axis], 1e-4f) << "not centred on axis " << axis;
        }
    }
    // Signed volume by the divergence theorem: positive only when the
    // triangles wind outward all over.
    float measure = 0.0f;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3& a = mesh.positions[mesh.indices[t * 3]];
        const glm::vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
        const glm::vec3& d = mesh.positions[mesh.indices[t * 3 + 2]];
        // A closed shape sums the signed volumes of tetrahedra from the origin to its triangles;
        // an open one sums triangle areas, which carry no sign.
        measure += c.closed ? glm::dot(a, glm::cross(b, d)) / 6.0f : glm::length(glm::cross(b - a, d - a)) / 2.0f;
    }
    // Facets with their corners on the true surface cut inside it, so the sum may exceed the exact
    // value by rounding alone.
    EXPECT_LE(measure, c.volume * 1.0001f);
    EXPECT_GE(measure, c.volume * (1.0f - c.volumeTolerance));
}

// CoarseSphere has three segments at 0, 120 and 240 degrees, so with radius 0.5 its x runs from
// -0.25 to 0.5, 0.75 wide. It holds about 0.108 of the true 0.524, hence the tolerance of 0.8.
// SphereBelowTheMinimumSegments asks for 1 and 0 but must come out with the extent of 3 and 2. A
// capsule's height includes its caps: radius 0.5 and height 2 leave a shaft of 1, and a height of
// 0.5 still gives a full sphere 1 high.
const PrimitiveCase kCases[] = {
    {"Box", [] { return Primitives::Box({1, 2, 3}); }, true, 6.0f, 0.0f, {1, 2, 3}, 0.0f},
    {"Sphere", [] { return Primitives::Sphere(1.0f); }, true, 4.0f / 3.0f * kPi, 0.03f, {2, 2, 2}, 0.0f},
    {"CoarseSphere", [] { return Primitives::Sphere(0.5f, 3, 2); }, true, 4.0f / 3.0f * kPi * 0.125f, 0.8f,
     {0.75f, 1, 0.866f}, 0.01f},
    {"SphereBelowTheMinimumSegments", [] { return Primitives::Sphere(1.0f, 1, 0); }, true, 4.0f / 3.0f * kPi, 0.8f,
     {1.5f, 2, 1.732f}, 0.01f},
    {"Hemisphere", [] { return Primitives::Hemisphere(1.0f); }, true, 2.0f / 3.0f * kPi, 0.03f, {2, 1, 2}, 0.0f,
     {0.0f, 0.5f, 0.0f}},
    // Open: the measure is the curved surface's area.
    {"HemisphereWithoutBase", [] { return Primitives::Hemisphere(1.0f, 24, 8, false); }, false, 2.0f * kPi, 0.03f,
     {2, 1, 2}, 0.0f, {0.0f, 0.5f, 0.0f}},
    {"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f); }, true, kPi * 0.25f * 2.0f, 0.02f, {1, 2, 1}, 0.0f},
    {"TriangularCylinder", [] { return Primitives::Cylinder(1.0f, 1.0f, 3); }, true, kPi, 0.6f, {1.5f, 1, 1.732f},
     0.01f},
    {"Cone", [] { return Primitives::Cone(1.0f, 2.0f); }, true, kPi * 2.0f / 3.0f, 0.02f, {2, 2, 2}, 0.0f},
    {"Pyramid", [] { return Primitives::Pyramid(2.0f, 1.0f, 3.0f); }, true, 2.0f, 0.0f, {2, 3, 1}, 0.0f},
    {"Capsule", [] { return Primitives::Capsule(0.5f, 2.0f); }, true, kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f, 0.04f,
     {1, 2, 1}, 0.0f},
    {"CapsuleWithoutShaft", [] { return Primitives::Capsule(0.5f, 0.5f, 16, 4); }, true,
     4.0f / 3.0f * kPi * 0.125f, 0.08f, {1, 1, 1}, 0.0f},
    {"Plane", [] { return Primitives::Plane(4.0f, 2.0f, 4, 3); }, false, 8.0f, 0.0f, {4, 0, 2}, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(EveryPrimitive, PrimitiveShape, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(PrimitiveSegments, MoreSegmentsMakeFinerMeshes) {
    EXPECT_LT(Primitives::Sphere(1.0f, 8, 4).TriangleCount(), Primitives::Sphere(1.0f, 32, 16).TriangleCount());
    // Half the rings give the hemisphere the sphere's spacing, so even with its base it should
    // need fewer triangles.
    EXPECT_LT(Primitives::Hemisphere(1.0f, 12, 4).TriangleCount(), Primitives::Sphere(1.0f, 12, 8).TriangleCount());
    EXPECT_LT(Primitives::Cylinder(1.0f, 1.0f, 6).TriangleCount(), Primitives::Cylinder(1.0f, 1.0f, 24).TriangleCount());
    // 5 by 7 cells with two triangles each make 70.
    EXPECT_EQ(Primitives::Plane(1.0f, 1.0f, 5, 7).TriangleCount(), 5u * 7u * 2u);
}

}  // namespace
