#pragma once
#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/render/Viewport.h"

// A multisampled framebuffer the size of the window for the 3D scene, on
// drivers that offer multisampling. The scene is drawn into it at the
// viewport and resolved into the same rectangle of the window's framebuffer
// (a resolve may not move or scale pixels), where the canvas is then drawn.
// Without multisampling the scene goes straight into the window's
// framebuffer and this holds nothing.
class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    // Called at the start of each frame: (re)creates the buffers when the
    // size or the samples asked for change. Falls back to none, silently,
    // where the driver has no multisampling or refuses it. True when the
    // scene is to be drawn here.
    bool Prepare(glm::ivec2 size, int samples);
    // Binds the framebuffer for the 3D scene.
    void Bind() const;
    // Resolves the viewport's rectangle (GL rows, from the bottom) into the
    // window's framebuffer and binds that.
    void ResolveIntoWindow(int x, int bottom, int width, int height) const;

    int Samples() const { return samples_; }

private:
    void Destroy();
    bool Create(int samples);

    glm::ivec2 size_{0};
    int requestedSamples_ = -1;
    int samples_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};
