/*
 * Draws the plain frame and waits for GL.
 */
#include "bench/app/PlainFrame.h"

#include <GLES3/gl3.h>

void PlainFrame::Draw() const {
    const glm::ivec2 size = window_.DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor and write masks, so state left by other drawing could keep parts
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window_.Swap();
}

void FinishDrawing() { glFinish(); }
