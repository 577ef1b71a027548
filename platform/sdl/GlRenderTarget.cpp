/*
 * Holds the framebuffers a frame passes through on its way to the window. Prepare has to run
 * first, since it makes the buffers the other methods bind. The scene is then drawn after
 * BindScene, Resolve moves it to the plain framebuffer, and Present copies that to the window.
 * With multisampling there are two framebuffers and the depth buffer belongs to the scene's;
 * without it one plain framebuffer with depth does both jobs.
 */
#include "platform/sdl/GlRenderTarget.h"

#include <algorithm>
#include <cstring>

GlRenderTarget::~GlRenderTarget() {
    Destroy();
}

void GlRenderTarget::Prepare(glm::ivec2 size, int samples) {
    // The samples asked for are compared, not those granted: with 8 asked and 4 granted, a
    // comparison with samples_ would rebuild the buffers at each call.
    if (size == size_ && samples == requestedSamples_) {
        return;
    }
    Destroy();
    size_ = size;
    requestedSamples_ = samples;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int wanted = std::min(samples, static_cast<int>(most));
    if (wanted > 1 && Create(wanted)) {
        return;
    }
    // A refused multisampled attempt leaves its objects behind, and they go before the plain set
    // is made. Destroy also zeroes size_, which Create reads, so it is set again.
    Destroy();
    size_ = size;
    Create(0);
}

bool GlRenderTarget::Create(int samples) {
    samples_ = samples;
    glGenRenderbuffers(1, &plainColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, plainColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size_.x, size_.y);
        glGenRenderbuffers(1, &sceneColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size_.x, size_.y);
        glGenFramebuffers(1, &sceneFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // Returns before the plain framebuffer exists; Prepare then destroys what was made and
        // tries again without samples.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            return false;
        }
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    }
    glGenFramebuffers(1, &plainFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, plainFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, plainColour_);
    // Depth is attached here only when the scene is drawn into this framebuffer; otherwise depth_
    // is multisampled and already belongs to the scene's.
    if (samples <= 1) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlRenderTarget::Destroy() {
    const GLuint framebuffers[2] = {sceneFramebuffer_, plainFramebuffer_};
    const GLuint renderbuffers[3] = {sceneColour_, depth_, plainColour_};
    // GL ignores the name 0 when deleting, so this works on a partly built set and on an empty
    // one.
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    sceneFramebuffer_ = plainFramebuffer_ = sceneColour_ = depth_ = plainColour_ = 0;
    samples_ = 0;
    size_ = glm::ivec2(0);
}

void GlRenderTarget::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_ != 0 ? sceneFramebuffer_ : plainFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void GlRenderTarget::Resolve() const {
    // Without multisampling the scene is already in the plain framebuffer and only the binding is
    // needed.
    if (sceneFramebuffer_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plainFramebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, plainFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void GlRenderTarget::Present(glm::ivec2 drawableSize, const engine::Viewport& viewport, glm::vec4 barColour) const {
    // Drawing and reading are bound apart, so the clear below touches the window and leaves the
    // finished frame alone.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plainFramebuffer_);
    if (viewport.x > 0 || viewport.y > 0 || viewport.width < drawableSize.x || viewport.height < drawableSize.y) {
        glViewport(0, 0, drawableSize.x, drawableSize.y);
        glClearColor(barColour.r, barColour.g, barColour.b, barColour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL counts rows from the bottom, the viewport from the top.
    const int bottom = drawableSize.y - (viewport.y + viewport.height);
    // In a drawable 1000 high, a viewport at y = 100 with height 700 gets bottom = 1000 - 800 =
    // 200.
    glBlitFramebuffer(0, 0, size_.x, size_.y, viewport.x, bottom, viewport.x + viewport.width, bottom + viewport.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

engine::Image GlRenderTarget::Read(int x, int bottom, int width, int height) {
    readBuffer_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plainFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer_.data());
    engine::Image image(width, height, engine::PixelFormat::Rgb8);
    for (int row = 0; row < height && width > 0; ++row) {
        // GL returns the lowest row first: of 3 rows, image row 0 comes from buffer row 2.
        const std::uint8_t* source = readBuffer_.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
        std::uint8_t* target = image.Row(row);
        // Whole pixels are copied, each alpha overwritten by the next pixel:
        // one load and one store per pixel, where byte by byte took three.
        for (int column = 0; column + 1 < width; ++column) {
            std::memcpy(target, source, 4);
            source += 4;
            target += 3;
        }
        // The last pixel copies three bytes, since a fourth would land beyond the row's end.
        std::memcpy(target, source, 3);
    }
    return image;
}
