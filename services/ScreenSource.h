#pragma once
#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/RenderIds.h"

// The screen a capture reads: the game's portrait viewport, its pixels once a
// frame has been drawn, and the textures made from what was read. Used from
// the main thread only.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    // Called when a capture begins: the viewport's size in pixels; (0, 0)
    // while nothing is drawn.
    virtual glm::ivec2 Size() const = 0;
    // Called at the end of a frame, after drawing: the pixels of a rectangle
    // as 8-bit RGBA, rows bottom to top as a framebuffer holds them (an
    // Image's rows in the reverse of their usual order); the alpha means
    // nothing. (x, bottom) is the rectangle's lower-left corner counted from
    // the viewport's lower-left corner. An empty image (logged) when the
    // rectangle is not inside the viewport.
    virtual engine::Image ReadPixels(int x, int bottom, int width, int height) = 0;
    // Called with each capture, so it can be shown: a texture drawn at about
    // its own size (without mipmaps); kNoTexture (logged) when the image
    // cannot be used.
    virtual engine::TextureId RegisterTexture(const engine::Image& image) = 0;
    // Called when a captured texture is shown no more.
    virtual void ReleaseTexture(engine::TextureId texture) = 0;
};
