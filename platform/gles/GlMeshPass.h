#pragma once
#include <string>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>

#include "engine/render/RenderBatcher.h"
#include "platform/gles/GlMeshStore.h"
#include "platform/gles/GlProgram.h"

// Instanced meshes, lit by one directional light (diffuse and a small
// highlight) plus ambient, or unlit: each batch of the frame one
// glDrawElementsInstanced with a per-instance matrix, colour, emissive
// colour and highlight strength.
class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool Init(std::string& error);
    // Called once per frame, before either pass draws.
    void Upload(const engine::RenderBatcher& batcher);
    // Draws the opaque or the blended batches; returns the draw calls made.
    int Draw(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher, const GlMeshStore& meshes,
             bool blended) const;

private:
    void UseLit(const engine::RenderFrame& frame, const glm::mat4& viewProjection) const;

    GlProgram program_;
    GlProgram unlitProgram_;
    GLint unlitViewProjection_ = -1;
    GLuint instances_ = 0;
    GLint viewProjection_ = -1;
    GLint lightDirection_ = -1;
    GLint lightColour_ = -1;
    GLint ambient_ = -1;
    GLint eye_ = -1;
};
