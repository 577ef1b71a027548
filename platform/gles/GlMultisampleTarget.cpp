/*
 * Keeps a multisampled colour and depth buffer matched to the requested size and sample count.
 * Prepare decides whether they exist; only when it returns true should the scene go through Bind
 * and then ResolveIntoWindow.
 */
#include "platform/gles/GlMultisampleTarget.h"

#include <algorithm>

GlMultisampleTarget::~GlMultisampleTarget() {
    Destroy();
}

bool GlMultisampleTarget::Prepare(glm::ivec2 size, int samples) {
    // Compares with the samples asked for, not those obtained, so a request the driver refused is
    // not tried again every frame.
    if (size == size_ && samples == requestedSamples_) {
        return samples_ > 1;
    }
    Destroy();
    size_ = size;
    requestedSamples_ = samples;
    GLint most = 0;
    if (samples > 1) {
        glGetIntegerv(GL_MAX_SAMPLES, &most);
    }
    // A request for 8 where the driver allows 4 gives 4. For 1 or fewer the limit stays 0, and
    // nothing is created.
    const int wanted = std::min(samples, static_cast<int>(most));
    if (wanted > 1 && !Create(wanted)) {
        // Frees what Create left half made. Destroy also clears the size, so the request is noted
        // again for the check above.
        Destroy();
        size_ = size;
        requestedSamples_ = samples;
    }
    return samples_ > 1;
}

bool GlMultisampleTarget::Create(int samples) {
    samples_ = samples;
    // A resolve needs the window's colour format on both sides.
    GLint alphaBits = 0;
    // GL_ALPHA_BITS describes the bound framebuffer, so the window's must be bound before asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlMultisampleTarget::Destroy() {
    // GL ignores the name 0 when deleting, so this also works when nothing was created.
    const GLuint renderbuffers[2] = {colour_, depth_};
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers);
    framebuffer_ = colour_ = depth_ = 0;
    samples_ = 0;
    size_ = glm::ivec2(0);
}

void GlMultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlMultisampleTarget::ResolveIntoWindow(int x, int bottom, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(x, bottom, x + width, bottom + height, x, bottom, x + width, bottom + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
