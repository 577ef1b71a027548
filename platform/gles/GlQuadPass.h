#pragma once
#include <string>

#include <GLES3/gl3.h>

#include "engine/render/RenderBatcher.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlTextureStore.h"

// Flat quads: blob shadows (a soft disc made in the shader), world sprites
// and the canvas (textured). All quads of a frame go up in one buffer; each batch is
// one draw call.
class GlQuadPass {
public:
    GlQuadPass() = default;
    ~GlQuadPass();
    GlQuadPass(const GlQuadPass&) = delete;
    GlQuadPass& operator=(const GlQuadPass&) = delete;

    bool Init(std::string& error);
    // Called once per frame, before any quads are drawn.
    void Upload(const engine::RenderBatcher& batcher);
    // Each returns the draw calls made.
    int DrawShadows(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher) const;
    int DrawSprites(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher,
                    const GlTextureStore& textures) const;
    int DrawCanvas(glm::ivec2 viewportSize, const engine::RenderBatcher& batcher, const GlTextureStore& textures) const;

private:
    int DrawBatches(const std::vector<engine::QuadBatch>& batches, const glm::mat4& transform, bool blob,
                    const GlTextureStore* textures) const;

    GlProgram texturedProgram_;
    GlProgram blobProgram_;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::uint32_t indexedQuads_ = 0;
    GLint texturedTransform_ = -1;
    GLint texture_ = -1;
    GLint blobTransform_ = -1;
};
