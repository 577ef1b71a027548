/*
 * Stamps frame numbers into one corner pixel and reads them back. Mark builds the next pixel,
 * files it in a ring of kKept entries and writes it; Remark writes the newest entry again. Age
 * compares the pixel read back with the ring, so Mark and Age must agree on exact bytes.
 */
#include "platform/gles/GlFrameStamp.h"

#include <GLES3/gl3.h>
#include <glm/common.hpp>

bool GlFrameStamp::Usable() {
    GLint bits[3] = {0, 0, 0};
    const GLenum channels[3] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int i = 0; i < 3; ++i) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channels[i], &bits[i]);
    }
    return bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
}

void GlFrameStamp::Mark(glm::vec4 barColour) {
    ++marked_;
    Entry entry;
    entry.number = marked_;
    for (int i = 0; i < 3; ++i) {
        const auto level = static_cast<std::uint8_t>(glm::clamp(barColour[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        // Channel i takes the number's i-th base-4 digit, so codes repeat after 64 frames. Frame 6
        // on a 0.5 grey: the level is 128, the digits are 2, 1, 0, and the pixel is 130, 129, 128.
        const auto code = static_cast<std::uint8_t>((marked_ >> (2 * i)) & 3u);
        entry.pixel[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((level & ~3u) | code);
    }
    recent_[marked_ % kKept] = entry;
    Write(entry);
}

void GlFrameStamp::Remark() {
    if (marked_ > 0) Write(recent_[marked_ % kKept]);
}

void GlFrameStamp::Write(const Entry& entry) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    // Clears ignore the viewport, so only the scissor keeps this one to a single pixel.
    glScissor(0, 0, 1, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(entry.pixel[0] / 255.0f, entry.pixel[1] / 255.0f, entry.pixel[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

int GlFrameStamp::Age() const {
    if (marked_ == 0) return 0;
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    for (const Entry& entry : recent_) {
        // An unused slot has number 0 and a black pixel, which a black back buffer would otherwise
        // match.
        if (entry.number == 0 || entry.number + kKept <= marked_) continue;
        if (entry.pixel[0] == pixel[0] && entry.pixel[1] == pixel[1] && entry.pixel[2] == pixel[2])
            return static_cast<int>(marked_ - entry.number + 1);
    }
    return 0;
}
