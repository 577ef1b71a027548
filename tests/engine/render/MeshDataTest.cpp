/*
 * Checks how a mesh grows when parts are appended under a placement matrix, and how it reports
 * arrays that do not fit together. The tests append boxes to a MeshData and compare positions,
 * normals, winding, shades and texture coordinates with values worked out by hand. Problem() gives
 * an empty string for a consistent mesh, so it is asserted before the arrays are indexed.
 */
#include "engine/render/MeshData.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace {

using engine::MeshData;
namespace Primitives = engine::Primitives;

struct PlaceCase {
    std::string name;
    glm::mat4 place;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << c.name;
}

// The cross product points out of the side from which a, b, c run counter-clockwise, so its sign
// shows the winding. A triangle without area would give NaN, which fails the comparison made with
// it.
glm::vec3 FaceNormal(const MeshData& mesh, std::size_t t) {
    const glm::vec3& a = mesh.positions[mesh.indices[t * 3]];
    const glm::vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[t * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

class AppendedPart : public testing::TestWithParam<PlaceCase> {};

// A box's faces are flat, so after any placement each vertex normal must
// still be its face's normal, and each face must still wind outwards.
TEST_P(AppendedPart, LandsWhereItsPlaceSaysWithNormalsAndWindingThatStillAgree) {
    const MeshData box = Primitives::Box({1.0f, 2.0f, 3.0f});
    const glm::mat4 place = GetParam().place;
    MeshData mesh;
    mesh.Append(box, place);
    ASSERT_EQ(mesh.Problem(), "");
    ASSERT_EQ(mesh.VertexCount(), box.VertexCount());
    for (std::size_t i = 0; i < box.VertexCount(); ++i) {
        const glm::vec3 expected(place * glm::vec4(box.positions[i], 1.0f));
        EXPECT_LT(glm::length(mesh.positions[i] - expected), 1e-5f) << "vertex " << i;
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
    }
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 face = FaceNormal(mesh, t);
        for (int corner = 0; corner < 3; ++corner) {
            // 0.999 allows about 2.6 degrees between a face and its corner normals: enough for
            // rounding, but not for a flipped triangle, whose dot product would be near -1.
            EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[t * 3 + corner]]), 0.999f)
                << "triangle " << t << ", corner " << corner;
        }
    }
}

// Mirrored has a negative determinant, which turns triangles inside out unless Append also
// reverses their index order. ScaledUnevenly stretches along the box's own axes before turning it,
// so a normal along x put through the plain matrix would come out 4 long. MovedAndScaled takes the
// corner (0.5, 1, 1.5) to (1.15, -1.7, 3.45), while normals must ignore the move.
INSTANTIATE_TEST_SUITE_P(
    Places, AppendedPart,
    testing::Values(PlaceCase{"AsItIs", glm::mat4(1.0f)},
                    PlaceCase{"MovedAndScaled", glm::scale(glm::translate(glm::mat4(1.0f), {1, -2, 3}), glm::vec3(0.3f))},
                    PlaceCase{"Turned", glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0})},
                    PlaceCase{"ScaledUnevenly",
                              glm::scale(glm::rotate(glm::mat4(1.0f), 0.6f, {0, 0, 1}), glm::vec3(4.0f, 0.5f, 1.0f))},
                    PlaceCase{"Mirrored", glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f))}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(MeshDataAppend, EachPartKeepsItsOwnVerticesAndShade) {
    const MeshData box = Primitives::Box(glm::vec3(1.0f));
    const glm::vec4 red(1.0f, 0.2f, 0.2f, 0.5f), blue(0.1f, 0.2f, 1.0f, 0.25f);
    MeshData mesh = box.Clone();
    mesh.Append(box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), red);
    mesh.Append(box, glm::translate(glm::mat4(1.0f), {0, 5, 0}), blue);
    ASSERT_EQ(mesh.Problem(), "");
    ASSERT_EQ(mesh.shades.size(), 3 * box.VertexCount());
    ASSERT_EQ(mesh.indices.size(), 3 * box.indices.size());
    // The clone was given no shade here, yet once shaded parts join it its vertices must read as
    // white.
    const glm::vec4 expected[3] = {glm::vec4(1.0f), red, blue};
    const glm::vec3 centres[3] = {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}};
    for (std::size_t part = 0; part < 3; ++part) {
        for (std::size_t i = 0; i < box.VertexCount(); ++i) {
            EXPECT_EQ(mesh.shades[part * box.VertexCount() + i], expected[part]) << "part " << part << ", vertex " << i;
        }
        // Every triangle of a part joins that part's own corners.
        for (std::size_t k = 0; k < box.indices.size(); ++k) {
            const glm::vec3 corner = mesh.positions[mesh.indices[part * box.indices.size() + k]];
            // A corner of the unit box lies 0.866 from its centre and the centres are at least 5
            // apart, so an index not shifted past the earlier parts' vertices fails here.
            EXPECT_LE(glm::length(corner - centres[part]), 0.9f) << "part " << part << ", index " << k;
        }
    }
}

struct UvCase {
    std::string name;
    bool firstHasUvs;
    bool secondHasUvs;
    bool kept;
};

std::ostream& operator<<(std::ostream& out, const UvCase& c) {
    return out << c.name;
}

class AppendedUvs : public testing::TestWithParam<UvCase> {};

TEST_P(AppendedUvs, StayOnlyWhileEveryPartHasThem) {
    const auto part = [](bool uvs) {
        MeshData box = Primitives::Box(glm::vec3(1.0f));
        if (!uvs) {
            box.uvs.clear();
        }
        return box;
    };
    MeshData mesh;
    // An empty mesh has no texture coordinates either, but must not count as a part without them,
    // or Both would end with none.
    mesh.Append(part(GetParam().firstHasUvs), glm::mat4(1.0f));
    mesh.Append(part(GetParam().secondHasUvs), glm::mat4(1.0f));
    EXPECT_EQ(mesh.Problem(), "");
    // All or nothing: 48 coordinates for two boxes of 24 vertices, or none.
    EXPECT_EQ(mesh.uvs.size(), GetParam().kept ? mesh.VertexCount() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Parts, AppendedUvs,
                         testing::Values(UvCase{"Both", true, true, true}, UvCase{"OnlyTheFirst", true, false, false},
                                         UvCase{"OnlyTheSecond", false, true, false},
                                         UvCase{"Neither", false, false, false}),
                         [](const testing::TestParamInfo<UvCase>& info) { return info.param.name; });

TEST(MeshDataProblem, NamesShadesThatDoNotMatchThePositions) {
    MeshData mesh;
    mesh.Append(Primitives::Box(glm::vec3(1.0f)), glm::mat4(1.0f), glm::vec4(0.5f));
    mesh.shades.pop_back();
    EXPECT_EQ(mesh.Problem(), "the mesh has 23 shades for 24 positions");
    EXPECT_EQ(mesh.Clone().shades.size(), 23u) << "a clone keeps the shades";
}

}  // namespace
