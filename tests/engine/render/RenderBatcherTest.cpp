/*
 * Checks how a frame's meshes, shadows, sprites and canvas quads are sorted and merged into draw
 * calls. Each batching test fills a RenderFrame, calls Build once and then reads the batches
 * together with the instance or vertex list they point into. A batch is a range, first and count,
 * so the tests use it to look up the entries it covers. No graphics device is involved.
 */
#include "engine/render/RenderBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::CanvasQuad;
using engine::Material;
using engine::RenderBatcher;
using engine::RenderFrame;

constexpr engine::MeshId kSphere = 1;
constexpr engine::MeshId kBox = 2;

// The x put here ends up in model[3].x, which the tests read back to recognise an instance after
// sorting.
glm::mat4 At(float x) {
    return glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f});
}

TEST(MeshBatches, InstancesOfAMeshShareOneBatchWhateverTheirColourAndOrder) {
    RenderFrame frame;
    for (int i = 0; i < 300; ++i) {
        // Every third instance is a box, giving 100 boxes among 200 spheres. The meshes alternate
        // and the colours all differ, yet two batches must come out.
        frame.AddMesh(i % 3 == 0 ? kBox : kSphere, Material::Lit({i / 300.0f, 0.5f, 0.5f, 1.0f}), At(float(i)));
    }
    RenderBatcher batcher;
    batcher.Build(frame);
    ASSERT_EQ(batcher.MeshBatches().size(), 2u);
    EXPECT_EQ(batcher.DrawCalls(), 2);
    std::uint32_t total = 0;
    for (const engine::MeshBatch& batch : batcher.MeshBatches()) {
        total += batch.count;
        // Within a batch the instances keep the order they were added in.
        for (std::uint32_t i = batch.first + 1; i < batch.first + batch.count; ++i) {
            EXPECT_LT(batcher.InstanceList()[i - 1].model[3].x, batcher.InstanceList()[i].model[3].x);
        }
    }
    // Catches instances that were dropped or counted in two batches.
    EXPECT_EQ(total, 300u);
    EXPECT_EQ(batcher.Stats().meshInstances, 300);
}

// Mesh, lighting and blending each split a batch, so these five instances share none. Blending can
// come from the instance's colour, as for the second sphere, or from the material, as for the
// first box. That gives three opaque batches followed by two blended ones.
TEST(MeshBatches, BlendedAndUnlitInstancesGoInTheirOwnBatchesWithBlendedLast) {
    RenderFrame frame;
    frame.AddMesh(kSphere, Material::Lit({1, 0, 0, 1}), At(0));
    frame.AddMesh(kSphere, Material::Lit({1, 0, 0, 1}), At(1), {1, 1, 1, 0.5f});  // fading out
    frame.AddMesh(kSphere, Material::Unlit({1, 1, 0, 1}), At(2));
    frame.AddMesh(kBox, Material::Lit({0, 0, 1, 0.25f}), At(3));
    frame.AddMesh(kBox, Material::Lit({0, 0, 1, 1}), At(4));
    RenderBatcher batcher;
    batcher.Build(frame);
    const auto& batches = batcher.MeshBatches();
    ASSERT_EQ(batches.size(), 5u);
    bool seenBlended = false;
    for (const engine::MeshBatch& batch : batches) {
        EXPECT_FALSE(seenBlended && !batch.blended) << "an opaque batch after a blended one";
        seenBlended = seenBlended || batch.blended;
        EXPECT_EQ(batch.count, 1u);
    }
    EXPECT_TRUE(batches[3].blended && batches[4].blended);
}

glm::mat4 AtDepth(float x, float z) {
    return glm::translate(glm::mat4(1.0f), {x, 0.0f, z});
}

// Seen along +Z from z = -5: the nearer an instance's origin, the smaller its z.
TEST(MeshBatches, OpaqueGoNearestFirstWhileBlendedKeepTheirOrderLast) {
    constexpr engine::MeshId kGround = 3;
    RenderFrame frame;
    // From z = -5 the distances are 5 for the ground, 4.5 for the body, 3.5 for the cap and 4 for
    // the red sphere. A batch ranks by its nearest instance, so the boxes go first at 3.5, then
    // the sphere, then the ground.
    frame.camera = engine::Camera::LookingAlongZ({0, 0, -5}, 60.0f, {0, 0, 540, 960});
    frame.AddMesh(kGround, Material::Unlit({0, 1, 0, 1}), AtDepth(0, 0.0f));
    frame.AddMesh(kBox, Material::Lit({1, 1, 1, 1}), AtDepth(0, -0.5f));    // body
    frame.AddMesh(kBox, Material::Lit({1, 1, 1, 1}), AtDepth(1, -1.5f));    // its cap
    frame.AddMesh(kSphere, Material::Lit({1, 0, 0, 1}), AtDepth(2, -1.0f));
    frame.AddMesh(kSphere, Material::Lit({1, 0, 0, 0.5f}), AtDepth(3, 0.0f));   // blended, far
    frame.AddMesh(kSphere, Material::Lit({1, 0, 0, 0.5f}), AtDepth(4, -2.0f));  // blended, near
    RenderBatcher batcher;
    batcher.Build(frame);
    const auto& batches = batcher.MeshBatches();
    ASSERT_EQ(batches.size(), 4u);
    // The boxes' nearest (the cap) is nearer than the red sphere, the ground farthest.
    EXPECT_EQ(batches[0].mesh, kBox);
    EXPECT_EQ(batches[1].mesh, kSphere);
    EXPECT_EQ(batches[2].mesh, kGround);
    // The two half-transparent spheres share this batch, apart from the opaque one of the same
    // mesh.
    EXPECT_TRUE(batches[3].blended);
    const auto& instances = batcher.InstanceList();
    EXPECT_EQ(instances[batches[0].first].model[3].x, 1.0f) << "the cap, nearer, first within its batch";
    EXPECT_EQ(instances[batches[0].first + 1].model[3].x, 0.0f);
    // The instance at x = 3 is 5 away and the one at x = 4 only 3, so sorting blended instances
    // nearest first would swap them.
    EXPECT_EQ(instances[batches[3].first].model[3].x, 3.0f) << "blended instances keep the order they came in";
    EXPECT_EQ(instances[batches[3].first + 1].model[3].x, 4.0f);
}

TEST(MeshBatches, InstancesCarryTheirMaterialAndLeaveOutWhatCannotShow) {
    RenderFrame frame;
    Material glowing = Material::Lit({0.5f, 1.0f, 1.0f, 1.0f}, 0.8f);
    glowing.emissive = {0.1f, 0.2f, 0.3f};
    frame.AddMesh(kSphere, glowing, At(7), {0.5f, 0.5f, 1.0f, 1.0f});
    // Neither this nor the next instance may reach the list: one has no mesh, the other an alpha
    // of 0.
    frame.AddMesh(engine::kNoMesh, glowing, At(1));
    frame.AddMesh(kSphere, glowing, At(2), {1, 1, 1, 0});
    RenderBatcher batcher;
    batcher.Build(frame);
    ASSERT_EQ(batcher.InstanceList().size(), 1u);
    const engine::InstanceData& instance = batcher.InstanceList()[0];
    // Base colour times instance colour, channel by channel: 0.5 * 0.5 = 0.25, 1 * 0.5 = 0.5, and
    // 1 for the rest.
    EXPECT_EQ(instance.colour, glm::vec4(0.25f, 0.5f, 1.0f, 1.0f));
    // The specular strength travels in the fourth component, behind the emissive colour.
    EXPECT_EQ(instance.emissiveSpecular, glm::vec4(0.1f, 0.2f, 0.3f, 0.8f));
    EXPECT_EQ(instance.model[3].x, 7.0f);
}

TEST(MeshBatches, AModelAddsEachPartPlacedByTheModelMatrix) {
    engine::Model tree;
    tree.Add(kBox, glm::translate(glm::mat4(1.0f), {0, 1, 0}), Material::Lit({0.4f, 0.2f, 0.1f, 1}))
        .Add(kSphere, glm::translate(glm::mat4(1.0f), {0, 2, 0}), Material::Lit({0.1f, 0.6f, 0.1f, 1}));
    RenderFrame frame;
    frame.AddModel(tree, At(5), {1, 1, 1, 0.5f});
    ASSERT_EQ(frame.meshes.size(), 2u);
    // The model's matrix is applied after the part's own: the sphere at (0, 2, 0) moves by 5 along
    // x.
    EXPECT_EQ(frame.meshes[1].model[3], glm::vec4(5, 2, 0, 1));
    EXPECT_EQ(frame.meshes[1].colour.a, 0.5f);
    // The frame keeps the instance colour and the material apart; they are multiplied later, in
    // Build.
    EXPECT_EQ(frame.meshes[1].material.baseColour, glm::vec4(0.1f, 0.6f, 0.1f, 1));
}

// Later quads cover earlier ones, so equal textures may merge only when adjacent. The textures 0,
// 0, 5, 5, 0, 5 form runs of 2, 2, 1 and 1, which makes four batches although there are just two
// textures.
TEST(CanvasBatches, KeepListOrderAndMergeOnlyNeighboursWithOneTexture) {
    RenderFrame frame;
    const engine::TextureId textures[] = {0, 0, 5, 5, 0, 5};
    for (int i = 0; i < 6; ++i) {
        frame.canvas.push_back(CanvasQuad{textures[i], {10.0f * i, 20, 30, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    }
    frame.canvas.push_back(CanvasQuad{5, {0, 0, 30, 40}, {0, 0, 1, 1}, {1, 1, 1, 0}});  // invisible
    RenderBatcher batcher;
    batcher.Build(frame);
    const auto& batches = batcher.CanvasBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_EQ(batches[1].texture, 5u);
    EXPECT_EQ(batches[1].count, 2u);
    EXPECT_EQ(batches[2].count, 1u);
    // Counted in quads, not vertices: the last run starts at quad 5.
    EXPECT_EQ(batches[3].first, 5u);
    EXPECT_EQ(batcher.QuadCount(), 6u);
    // Corners run top-left, top-right, bottom-right, bottom-left.
    const auto& v = batcher.QuadVertices();
    // Vertices 4 to 7 belong to the second quad, at (10, 20) and 30 by 40 in size, so its opposite
    // corner is (40, 60). The canvas's y grows downwards.
    EXPECT_EQ(v[4].position, glm::vec3(10, 20, 0));
    EXPECT_EQ(v[6].position, glm::vec3(40, 60, 0));
    EXPECT_EQ(v[6].uv, glm::vec2(1, 1));
    EXPECT_EQ(v[4].colour, glm::u8vec4(255, 255, 255, 255));
}

TEST(QuadBatches, SpritesFaceTheCameraAndShadowsLieOnTheirPlaneInOneCall) {
    RenderFrame frame;
    frame.camera = engine::Camera::LookingAlongZ({0, 0, -5}, 60.0f, {0, 0, 540, 960});
    frame.sprites.push_back({3, {1, 2, 5}, {2, 1}});
    frame.sprites.push_back({3, {0, 0, 5}, {1, 1}});
    frame.sprites.push_back({4, {0, 0, 5}, {1, 1}});
    for (int i = 0; i < 50; ++i) {
        frame.shadows.push_back({{0.3f * i, 0, 5.78f}, {0.4f, 0.4f}, 0.5f});
    }
    RenderBatcher batcher;
    batcher.Build(frame);
    ASSERT_EQ(batcher.ShadowBatches().size(), 1u);
    EXPECT_EQ(batcher.ShadowBatches()[0].count, 50u);
    ASSERT_EQ(batcher.SpriteBatches().size(), 2u);
    EXPECT_EQ(batcher.SpriteBatches()[0].count, 2u);
    // One call for the 50 shadows and one for each of the two sprite textures.
    EXPECT_EQ(batcher.DrawCalls(), 3);

    const auto& v = batcher.QuadVertices();
    // Shadow quads come first in the shared vertex list, so they fill vertices 0 to 199.
    for (std::uint32_t i = 0; i < 50 * 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].position.z, 5.78f);
    }
    // The first sprite's top-left corner is up and to the left on screen.
    const engine::QuadVertex* sprite = &v[batcher.SpriteBatches()[0].first * 4];
    // Centred on (1, 2) and 2 by 1 in size, the sprite spans x from 0 to 2 and y from 1.5 to 2.5.
    // World y grows upwards, so the top edge has the larger y, unlike on the canvas.
    EXPECT_NEAR(sprite[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(sprite[0].position.y, 2.5f, 1e-5f);
    EXPECT_NEAR(sprite[2].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(sprite[2].position.y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite[0].position.z, 5.0f);
    EXPECT_EQ(sprite[0].uv, glm::vec2(0, 0));
}

}  // namespace
