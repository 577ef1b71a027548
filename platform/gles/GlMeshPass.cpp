/*
 * Draws the frame's mesh batches from one shared instance buffer with two shader programs, lit and
 * unlit. Init must succeed first; then each frame Upload copies the batcher's instances to the
 * GPU, and Draw walks the batches in the batcher's order, once for each value of `blended`. Both
 * calls need the same batcher contents, since a batch names its instances by their position in the
 * uploaded list. Draw sets no blend or depth state: `blended` only picks which batches are drawn.
 */
#include "platform/gles/GlMeshPass.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace {

// 16 floats of matrix, 4 of colour and 4 of emissive and strength make 24, or 96 bytes. Padding or
// a new field would shift what the shader reads.
static_assert(sizeof(engine::InstanceData) == 24 * sizeof(float), "instances are uploaded as they are");

// Per-instance attributes from location 3 on, matching InstanceData: four
// columns of the matrix, the colour, and emissive + highlight strength. The
// vertex's shade comes after them.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 6;
// Locations 3 to 8 belong to the instance, so the shade must be 9, as the layout in kVertexInputs
// also says.
static_assert(GlMeshStore::kShade == kFirstInstanceAttribute + kInstanceAttributes,
              "the vertex shader reads the shade right after the instance attributes");

// What both vertex shaders take in: the vertex and its instance.
const char* const kVertexInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 aShade;
uniform mat4 uViewProjection;
)";

const char* const kVertexShader = R"(
uniform vec3 uLightDirection;
uniform vec3 uEye;
out vec3 vHalfway;
out vec3 vNormal;
flat out vec4 vColour;
flat out vec4 vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix is the inverse transpose times the determinant:
    // normals stay perpendicular under uneven scaling, and the sign of the
    // determinant keeps them outward under mirroring.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
    // The halfway vector between the light and the eye changes little over
    // a surface seen from afar: it is found per corner, which spares every
    // pixel a normalisation.
    vHalfway = normalize(-uLightDirection + normalize(uEye - world.xyz));
    vColour = vec4(iColour.rgb * aShade.rgb, iColour.a);
    vEmissive = vec4(iEmissive.rgb, iEmissive.a * aShade.a);
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points away from the light, hence the minus signs. Five squarings give the 32nd
// power: 0.9 falls to about 0.034, which keeps the highlight small. Faces turned from the light
// get no highlight, even where the halfway vector would give one.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vHalfway;
in vec3 vNormal;
flat in vec4 vColour;
flat in vec4 vEmissive;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // The 32nd power by squaring: software GL's pow is a costly exp2(log2).
    float h = max(dot(n, normalize(vHalfway)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float highlight = diffuse > 0.0 ? h * vEmissive.a : 0.0;
    vec3 lit = vColour.rgb * (uAmbient + diffuse * uLightColour) + highlight * uLightColour + vEmissive.rgb;
    fragColour = vec4(lit, vColour.a);
}
)";

// Unlit surfaces have programs of their own: software GL runs both sides of
// a branch for every pixel, so one program with an unlit switch made the
// ground pay for lighting it never showed. Like the lit program, it works
// at full precision, which software GL runs faster than medium.
const char* const kUnlitVertexShader = R"(
flat out vec4 vColour;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vColour = vec4(iColour.rgb * aShade.rgb + iEmissive.rgb, iColour.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kUnlitFragmentShader = R"(#version 300 es
precision highp float;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

}  // namespace

GlMeshPass::~GlMeshPass() {
    if (instances_ != 0) {
        glDeleteBuffers(1, &instances_);
    }
}

bool GlMeshPass::Init(std::string& error) {
    // A GLSL ES source must open with its #version line, which kVertexInputs carries, so it goes
    // first and the two vertex bodies have none.
    const std::string lit = std::string(kVertexInputs) + kVertexShader;
    const std::string unlit = std::string(kVertexInputs) + kUnlitVertexShader;
    // The second build is skipped when the first fails, so `error` tells of the first failure. No
    // buffer has been made by then, and instances_ stays 0 for the destructor.
    if (!program_.Build(lit.c_str(), kFragmentShader, error) ||
        !unlitProgram_.Build(unlit.c_str(), kUnlitFragmentShader, error)) {
        return false;
    }
    unlitViewProjection_ = unlitProgram_.Uniform("uViewProjection");
    viewProjection_ = program_.Uniform("uViewProjection");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColour_ = program_.Uniform("uLightColour");
    ambient_ = program_.Uniform("uAmbient");
    eye_ = program_.Uniform("uEye");
    glGenBuffers(1, &instances_);
    // This value belongs to the context and not to a vertex array, so it is set here and not per
    // mesh. White leaves the instance's colour and highlight strength as they are when multiplied
    // in.
    glVertexAttrib4f(GlMeshStore::kShade, 1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

void GlMeshPass::Upload(const engine::RenderBatcher& batcher) {
    const auto& list = batcher.InstanceList();
    if (list.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Giving the buffer a whole new store each frame lets the driver hand out fresh memory instead
    // of waiting for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(engine::InstanceData)), list.data(),
                 GL_STREAM_DRAW);
}

int GlMeshPass::Draw(const engine::RenderFrame& frame, const engine::RenderBatcher& batcher,
                     const GlMeshStore& meshes, bool blended) const {
    int calls = 0;
    // Starting at neither value makes the first batch drawn choose its program and set the
    // uniforms. After that they are set again only when lit and unlit batches alternate.
    int program = -1;  // 0 lit, 1 unlit
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    for (const engine::MeshBatch& batch : batcher.MeshBatches()) {
        const GlMeshStore::Mesh* mesh = meshes.Find(batch.mesh);
        // A batch whose mesh id is unknown is left out and not counted as a draw call.
        if (batch.blended != blended || mesh == nullptr) {
            continue;
        }
        if (program != (batch.unlit ? 1 : 0)) {
            program = batch.unlit ? 1 : 0;
            if (batch.unlit) {
                unlitProgram_.Use();
                glUniformMatrix4fv(unlitViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
            } else {
                UseLit(frame, viewProjection);
            }
            // The array buffer binding is not part of a vertex array, so it outlasts the
            // glBindVertexArray calls below and is needed just once per program switch.
            // glVertexAttribPointer takes its buffer from this binding.
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
        }
        glBindVertexArray(mesh->vertexArray);
        // GLES 3.0 has no base instance, so each batch points the instance
        // attributes at its own slice of the buffer.
        const std::size_t offset = static_cast<std::size_t>(batch.first) * sizeof(engine::InstanceData);
        constexpr GLsizei stride = sizeof(engine::InstanceData);
        // A batch with first = 10 starts at byte 960; its colour, i = 4, is read from byte 1024
        // into location 7. The pointers are stored in the mesh's own vertex array, so they must be
        // set again for each batch: the same mesh may have been drawn from another slice.
        for (GLuint i = 0; i < kInstanceAttributes; ++i) {
            const GLuint location = kFirstInstanceAttribute + i;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset + i * 4 * sizeof(float)));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++calls;
    }
    // With no vertex array bound, a later index buffer binding can't replace the last mesh's own.
    glBindVertexArray(0);
    return calls;
}

void GlMeshPass::UseLit(const engine::RenderFrame& frame, const glm::mat4& viewProjection) const {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Normalising a zero vector would divide by zero and spread NaN through the lighting, so a
    // light without direction shines along +Z. The shader relies on unit length: (0, 0, -2) goes
    // up as (0, 0, -1).
    const glm::vec3 direction = glm::dot(frame.light.direction, frame.light.direction) > 0.0f
                                    ? glm::normalize(frame.light.direction)
                                    : glm::vec3(0.0f, 0.0f, 1.0f);
    glUniform3fv(lightDirection_, 1, glm::value_ptr(direction));
    glUniform3fv(lightColour_, 1, glm::value_ptr(frame.light.colour));
    glUniform3fv(ambient_, 1, glm::value_ptr(frame.light.ambient));
    const glm::vec3 eye = frame.camera.Eye();
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
}
