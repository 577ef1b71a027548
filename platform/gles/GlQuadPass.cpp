#include "platform/gles/GlQuadPass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uTransform;
out vec2 vUv;
flat out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Each kind of quad has a program of its own: software GL runs both sides of
// a branch for every pixel, so one program with a shadow switch made every
// canvas pixel pay for the disc and every shadow pixel for a texture. A
// quad's corners share one colour, so it is not interpolated. Both work at
// full precision: software GL runs medium precision slower, not faster
// (the shadows cost twice as much in it), and rounds no better.
const char* const kTexturedFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
flat in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, vUv) * vColour;
}
)";

const char* const kBlobFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.25, 1.0, d)));
}
)";

}  // namespace

GlQuadPass::~GlQuadPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

bool GlQuadPass::Init(std::string& error) {
    if (!texturedProgram_.Build(kVertexShader, kTexturedFragmentShader, error) ||
        !blobProgram_.Build(kVertexShader, kBlobFragmentShader, error)) {
        return false;
    }
    texturedTransform_ = texturedProgram_.Uniform("uTransform");
    texture_ = texturedProgram_.Uniform("uTexture");
    blobTransform_ = blobProgram_.Uniform("uTransform");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    constexpr GLsizei stride = sizeof(engine::QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(engine::QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::QuadVertex, colour)));
    glBindVertexArray(0);
    return true;
}

void GlQuadPass::Upload(const engine::RenderBatcher& batcher) {
    const auto& quads = batcher.QuadVertices();
    if (quads.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(engine::QuadVertex)), quads.data(),
                 GL_STREAM_DRAW);
    const std::uint32_t needed = batcher.QuadCount();
    if (needed > indexedQuads_) {
        // The indices never change, only their number grows: double it so
        // this happens a few times in a run.
        indexedQuads_ = std::max<std::uint32_t>(needed, indexedQuads_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(indexedQuads_) * 6);
        for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
            const std::uint32_t v = q * 4;
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

int GlQuadPass::DrawShadows(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher) const {
    return DrawBatches(batcher.ShadowBatches(), frame.camera.projection * frame.camera.view, true, nullptr);
}

int GlQuadPass::DrawSprites(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher,
                            const GlTextureStore& textures) const {
    return DrawBatches(batcher.SpriteBatches(), frame.camera.projection * frame.camera.view, false, &textures);
}

int GlQuadPass::DrawCanvas(glm::ivec2 viewportSize, const engine::RenderBatcher& batcher,
                           const GlTextureStore& textures) const {
    // Viewport pixels from the top-left corner to clip space.
    const glm::mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(viewportSize.x), static_cast<float>(viewportSize.y), 0.0f, -1.0f, 1.0f);
    return DrawBatches(batcher.CanvasBatches(), pixels, false, &textures);
}

int GlQuadPass::DrawBatches(const std::vector<engine::QuadBatch>& batches, const glm::mat4& transform, bool blob,
                            const GlTextureStore* textures) const {
    if (batches.empty()) {
        return 0;
    }
    if (blob) {
        blobProgram_.Use();
        glUniformMatrix4fv(blobTransform_, 1, GL_FALSE, glm::value_ptr(transform));
    } else {
        texturedProgram_.Use();
        glUniformMatrix4fv(texturedTransform_, 1, GL_FALSE, glm::value_ptr(transform));
        glUniform1i(texture_, 0);
    }
    glBindVertexArray(vertexArray_);
    for (const engine::QuadBatch& batch : batches) {
        if (textures != nullptr) {
            textures->Bind(batch.texture);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.first) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    return static_cast<int>(batches.size());
}
