#pragma once
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/Viewport.h"

// Where a frame is drawn before it reaches the window: a multisampled
// framebuffer for the 3D scene (when the driver offers multisampling),
// resolved into a plain one on which the canvas is drawn and which is then
// copied into the window's viewport. The plain one keeps the last frame
// after the window has swapped, so it can be read back at any time.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Called at the start of each frame: (re)creates the buffers when the
    // size changes. Falls back to no multisampling, silently, where the
    // driver has none or refuses it.
    void Prepare(glm::ivec2 size, int samples);
    // Binds the framebuffer for the 3D scene (with depth).
    void BindScene() const;
    // Resolves the scene into the plain framebuffer and binds that.
    void Resolve() const;
    // Copies the frame into the window's framebuffer at the viewport,
    // filling the rest with the bar colour.
    void Present(glm::ivec2 drawableSize, const engine::Viewport& viewport, glm::vec4 barColour) const;
    // Reads a rectangle (from the lower-left corner) as RGB rows top first.
    engine::Image Read(int x, int bottom, int width, int height);

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

private:
    void Destroy();
    bool Create(int samples);

    glm::ivec2 size_{0};
    int requestedSamples_ = -1;
    int samples_ = 0;
    GLuint sceneFramebuffer_ = 0;  // the multisampled one, 0 without multisampling
    GLuint sceneColour_ = 0;
    GLuint depth_ = 0;
    GLuint plainFramebuffer_ = 0;
    GLuint plainColour_ = 0;
    std::vector<std::uint8_t> readBuffer_;
};
