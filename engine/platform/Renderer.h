#pragma once
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderIds.h"
#include "engine/render/RenderStats.h"

namespace engine {

// Draws frames. Meshes and textures are uploaded once and named by id in
// every frame after that. Ids stay valid for the renderer's life.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Called while looks are built: uploads a mesh; kNoMesh (with the problem
    // logged) when the mesh is unusable.
    virtual MeshId RegisterMesh(const MeshData& mesh) = 0;
    // Called when a texture is made (text, icons, a capture): uploads an RGB
    // or RGBA image; kNoTexture (logged) when it cannot be used.
    virtual TextureId RegisterTexture(const Image& image) = 0;
    // Called for a texture drawn at about its own size (text): like
    // RegisterTexture, but sampled without mipmaps, whose building costs
    // software GL more than the rest of the upload. Updates keep it so.
    virtual TextureId RegisterUnscaledTexture(const Image& image) = 0;
    // Called when a texture's pixels change (a text is edited); the size may
    // change too.
    virtual void UpdateTexture(TextureId texture, const Image& image) = 0;
    // Called when a texture is shown no more; the id is not handed out again.
    virtual void ReleaseTexture(TextureId texture) = 0;
    // Called once per frame, in the frame's drawing step. A renderer may
    // draw only what changed since the frames the window still holds.
    virtual void Draw(const RenderFrame& frame) = 0;
    // Called when the window's picture is lost or must be made anew (a
    // window uncovered or shown again, a benchmark of whole frames): the
    // next frame is drawn whole.
    virtual void ForgetPicture() = 0;
    // Called after drawing (screen capture at the end of a frame): the
    // pixels of a rectangle of the last drawn frame's viewport as 8-bit RGB,
    // rows top to bottom. The rectangle's corner (x, bottom) is its
    // lower-left one, counted from the viewport's lower-left corner. An
    // empty image (logged) when the rectangle is not inside the viewport.
    virtual Image ReadPixels(int x, int bottom, int width, int height) = 0;
    // Called after drawing (a game-over capture): as ReadPixels, but 8-bit
    // RGBA (its alpha means nothing) with the rows bottom to top, as the
    // framebuffer holds them, which spares the frame converting and
    // reordering them.
    virtual Image ReadPixelsRgba(int x, int bottom, int width, int height) = 0;
    // Called by tools and benchmarks.
    virtual RenderStats LastFrameStats() const = 0;
    // Called before drawing, to tell whether a frame shows anything new: how
    // many times UpdateTexture has changed pixels so far.
    virtual std::uint64_t TextureUpdates() const = 0;
};

}  // namespace engine
