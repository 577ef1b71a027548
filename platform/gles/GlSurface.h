#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

// What the GL renderer needs of the surface it draws into, whichever
// platform made its context (a desktop window, an offscreen buffer, a page's
// canvas).
class GlSurface {
public:
    virtual ~GlSurface() = default;

    // Called as each frame is laid out and whenever pixels are read back:
    // the drawing size in pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    // Called to tell whether the surface was shown since a frame was drawn;
    // it grows by one at every swap.
    virtual std::uint64_t SwapCount() const = 0;
    // Called once, as the renderer starts: whether the surface keeps its
    // pixels from one frame to the next (a page's canvas that preserves its
    // drawing buffer), so that it always holds the frame drawn last and
    // nothing need be read back to tell which frame it holds.
    virtual bool KeepsContents() const { return false; }
};
