/*
 * Flattens a frame into instance and vertex arrays plus batches that index ranges of them. Meshes
 * are sorted by a packed key, cut into batches where the mesh or pass changes, and then the
 * batches themselves are reordered by depth. Shadows, sprites and canvas rectangles append to one
 * shared quad array in that order, so the array's running length supplies the start of a new
 * batch. Build therefore empties that array before the passes run, and the counts and statistics
 * describe the latest Build.
 */
#include "engine/render/RenderBatcher.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/QuadCorners.h"

namespace engine {
namespace {

// Below this an alpha rounds to nothing in 8 bits.
constexpr float kInvisible = 1.0f / 512.0f;

// The mesh id fills the low 32 bits, so these flags sit above it and outweigh it in the sort:
// opaque lit, opaque unlit, blended lit, blended unlit, with meshes grouped inside each. Mesh 7,
// blended and unlit, gets the key 0x300000007.
constexpr std::uint64_t kBlendedBit = std::uint64_t{1} << 33;
constexpr std::uint64_t kUnlitBit = std::uint64_t{1} << 32;

glm::u8vec4 ToBytes(glm::vec4 colour) {
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void RenderBatcher::Build(const RenderFrame& frame) {
    // Must come before the quad passes, which read QuadCount() as the next free index. After 2
    // shadows and 3 sprites, the first canvas batch starts at quad 5.
    quads_.clear();
    BuildMeshes(frame);
    BuildShadows(frame);
    BuildSprites(frame);
    BuildCanvas(frame);
}

int RenderBatcher::DrawCalls() const {
    return static_cast<int>(meshBatches_.size() + shadowBatches_.size() + spriteBatches_.size() +
                            canvasBatches_.size());
}

RenderStats RenderBatcher::Stats() const {
    RenderStats stats;
    stats.drawCalls = DrawCalls();
    stats.meshInstances = static_cast<int>(instances_.size());
    for (const QuadBatch& batch : shadowBatches_) {
        stats.shadows += static_cast<int>(batch.count);
    }
    for (const QuadBatch& batch : spriteBatches_) {
        stats.sprites += static_cast<int>(batch.count);
    }
    for (const QuadBatch& batch : canvasBatches_) {
        stats.canvasQuads += static_cast<int>(batch.count);
    }
    return stats;
}

void RenderBatcher::BuildMeshes(const RenderFrame& frame) {
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    keys_.clear();
    for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& draw = frame.meshes[i];
        // The same product that reaches the instance colour, so an opaque material with a fading
        // tint moves to the blended pass.
        const float alpha = draw.material.baseColour.a * draw.colour.a;
        if (draw.mesh == kNoMesh || alpha < kInvisible) {
            continue;
        }
        std::uint64_t key = draw.mesh;
        if (alpha < 1.0f) {
            key |= kBlendedBit;
        }
        if (draw.material.unlit) {
            key |= kUnlitBit;
        }
        // Opaque instances go nearest first, so the depth test spares the
        // shading of what they cover; blended ones keep the order they came in.
        float depth = 0.0f;
        // Blended entries keep depth 0, which leaves the index as their tie-breaker within one
        // key.
        if (alpha >= 1.0f) {
            const glm::vec4 clip = viewProjection * draw.model[3];
            // With w at zero or below, the division would fail or flip the sign, so the undivided
            // z stands in as the sort value.
            depth = clip.w > 0.0f ? clip.z / clip.w : clip.z;
        }
        keys_.push_back({key, depth, i});
    }
    // The index breaks ties, so instances at one depth keep their order.
    std::sort(keys_.begin(), keys_.end(), [](const MeshKey& a, const MeshKey& b) {
        return a.key != b.key ? a.key < b.key : a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });

    instances_.clear();
    meshBatches_.clear();
    nearest_.clear();
    for (const MeshKey& entry : keys_) {
        const MeshDraw& draw = frame.meshes[entry.index];
        const bool blended = (entry.key & kBlendedBit) != 0;
        // Equal keys are adjacent after the sort, so comparing with the last batch is enough to
        // find where a group ends. A new batch starts at the current instance count with a count
        // of 0, raised just below.
        if (meshBatches_.empty() || meshBatches_.back().mesh != draw.mesh || meshBatches_.back().blended != blended ||
            meshBatches_.back().unlit != draw.material.unlit) {
            meshBatches_.push_back(
                {draw.mesh, draw.material.unlit, blended, static_cast<std::uint32_t>(instances_.size()), 0});
            // Kept parallel to meshBatches_. The first entry of a group has its smallest depth, so
            // no search for the minimum is needed.
            nearest_.push_back(entry.depth);
        }
        ++meshBatches_.back().count;
        instances_.push_back({draw.model, draw.material.baseColour * draw.colour,
                              glm::vec4(draw.material.emissive, draw.material.specular)});
    }
    // Opaque batches by their nearest instance: the ground, reaching nowhere
    // nearer than the board, comes after what stands on it, and the small
    // parts on top of a body before the body. Blended batches stay last.
    order_.resize(meshBatches_.size());
    for (std::uint32_t b = 0; b < order_.size(); ++b) {
        order_[b] = b;
    }
    // std::sort with the index breaking ties, as stable_sort would allocate.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        // Reorders indices rather than batches, because nearest_ is looked up by the original
        // position. Opaque batches with nearest depths 0.9 and 0.2 followed by a blended one come
        // out as 1, 0, 2.
        const bool blendedA = meshBatches_[a].blended, blendedB = meshBatches_[b].blended;
        if (blendedA != blendedB) {
            return blendedB;
        }
        if (!blendedA && nearest_[a] != nearest_[b]) {
            return nearest_[a] < nearest_[b];
        }
        // Reached by opaque batches of equal depth and by pairs of blended ones, which stay in key
        // order.
        return a < b;
    });
    sortedBatches_.clear();
    for (const std::uint32_t b : order_) {
        // The instances do not move, so first and count stay valid, but first no longer rises from
        // one batch to the next.
        sortedBatches_.push_back(meshBatches_[b]);
    }
    // Swapping hands the old storage to sortedBatches_ for the next frame, so both vectors keep
    // their capacity.
    meshBatches_.swap(sortedBatches_);
}

void RenderBatcher::BuildShadows(const RenderFrame& frame) {
    shadowBatches_.clear();
    for (const BlobShadow& shadow : frame.shadows) {
        glm::vec3 corners[4];
        // OfShadow fills the corners only when it returns true, so a rejected shadow must be
        // skipped before they are read.
        if (shadow.opacity < kInvisible || !QuadCorners::OfShadow(shadow, corners)) {
            continue;
        }
        // Extend goes before AddQuad here and in the other quad passes: QuadCount() must still be
        // the index of the quad about to be added. The constant texture is what keeps the shadows
        // in one batch.
        Extend(shadowBatches_, kNoTexture, QuadCount());
        AddQuad(corners, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, shadow.opacity});
    }
}

void RenderBatcher::BuildSprites(const RenderFrame& frame) {
    spriteBatches_.clear();
    const QuadCorners::SpriteAxes axes = QuadCorners::AxesOf(frame.camera);
    for (const WorldSprite& sprite : frame.sprites) {
        if (sprite.colour.a < kInvisible || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f) {
            continue;
        }
        glm::vec3 corners[4];
        QuadCorners::OfSprite(sprite, axes, corners);
        Extend(spriteBatches_, sprite.texture, QuadCount());
        AddQuad(corners, sprite.uv, sprite.colour);
    }
}

void RenderBatcher::BuildCanvas(const RenderFrame& frame) {
    canvasBatches_.clear();
    for (const CanvasQuad& quad : frame.canvas) {
        if (quad.colour.a < kInvisible || quad.rect.z <= 0.0f || quad.rect.w <= 0.0f) {
            continue;
        }
        const float left = quad.rect.x;
        const float top = quad.rect.y;
        const float right = left + quad.rect.z;
        const float bottom = top + quad.rect.w;
        // Canvas y grows downwards, so bottom is the larger value. The corner order has to match
        // the one AddQuad assumes for its texture coordinates.
        const glm::vec3 corners[4] = {{left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f},
                                      {left, bottom, 0.0f}};
        Extend(canvasBatches_, quad.texture, QuadCount());
        AddQuad(corners, quad.uv, quad.colour);
    }
}

// Appends exactly four vertices, which QuadCount() relies on when it divides by 4. The uv holds
// two opposite corners, and the other two mix their components.
void RenderBatcher::AddQuad(const glm::vec3 corners[4], glm::vec4 uv, glm::vec4 colour) {
    const glm::u8vec4 bytes = ToBytes(colour);
    quads_.push_back({corners[0], {uv.x, uv.y}, bytes});
    quads_.push_back({corners[1], {uv.z, uv.y}, bytes});
    quads_.push_back({corners[2], {uv.z, uv.w}, bytes});
    quads_.push_back({corners[3], {uv.x, uv.w}, bytes});
}

void RenderBatcher::Extend(std::vector<QuadBatch>& batches, TextureId texture, std::uint32_t quad) {
    // Looks at the last batch alone, since joining an earlier one would change the drawing order.
    // Textures A, A, B, A give three batches with counts 2, 1 and 1.
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, quad, 0});
    }
    ++batches.back().count;
}

}  // namespace engine
