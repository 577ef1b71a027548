#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Renderer.h"
#include "engine/render/DamageGrid.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderBatcher.h"
#include "platform/gles/GlMeshPass.h"
#include "platform/gles/GlMeshStore.h"
#include "platform/gles/GlFrameStamp.h"
#include "platform/gles/GlMultisampleTarget.h"
#include "platform/gles/GlQuadPass.h"
#include "platform/gles/GlTextureStore.h"
#include "platform/gles/GlWarmUp.h"
#include "platform/gles/GlSurface.h"

// The OpenGL ES 3 renderer. A frame is drawn straight into the window's
// framebuffer at the viewport, with bars around it, in this order: opaque
// meshes, blob shadows, blended meshes, world sprites, then the canvas. With
// multisampling (asked for, and offered by the driver) the 3D part goes
// through a multisampled target first. Software GL pays dearly per draw call
// and per pixel, so everything goes through RenderBatcher's few batches and
// no pixel is copied that nothing needs.
//
// Without multisampling, a frame redraws only the tiles where it differs
// from the frames the back buffer has not seen (FrameDamage), when the back
// buffer is known to hold one of the last frames (GlFrameStamp): a few
// rectangles over the damaged tiles are cleared, and what touches them is
// drawn again, each rectangle under a scissor of its own. Anything else
// draws the frame whole.
class GlesRenderer final : public engine::Renderer {
public:
    // Multisampling on a GPU, none on software GL (llvmpipe), where 4 samples
    // add several milliseconds to every 1080 x 1920 frame.
    static constexpr int kAutomaticSamples = -1;

    // nullptr, with the reason in `error`, when the shaders do not build.
    // samples: kAutomaticSamples, 0 or 1 for none, or the number wanted
    // (the driver may give fewer, or none).
    static std::unique_ptr<GlesRenderer> Create(GlSurface& window, int samples, std::string& error);
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    engine::MeshId RegisterMesh(const engine::MeshData& mesh) override;
    engine::TextureId RegisterTexture(const engine::Image& image) override;
    engine::TextureId RegisterUnscaledTexture(const engine::Image& image) override;
    void UpdateTexture(engine::TextureId texture, const engine::Image& image) override;
    void ReleaseTexture(engine::TextureId texture) override;
    void Draw(const engine::RenderFrame& frame) override;
    void ForgetPicture() override { shownKnown_ = false; }
    // Reads the window's framebuffer. Once the window has swapped, what it
    // holds is undefined, so the last frame is drawn again whole before it
    // is read.
    engine::Image ReadPixels(int x, int bottom, int width, int height) override;
    engine::Image ReadPixelsRgba(int x, int bottom, int width, int height) override;
    engine::RenderStats LastFrameStats() const override { return stats_; }
    std::uint64_t TextureUpdates() const override { return textureUpdates_; }

    // Waits until the GPU has finished every frame asked of it, so a
    // benchmark times the drawing and not only the asking.
    void Finish() const;
    // The multisampling in use for the last frame (0 without).
    int Samples() const { return target_.Samples(); }
    // Draws the pieces of GlWarmUp, one before each of the next frames, into
    // a corner of the back buffer that the frame then clears, so nothing of
    // them shows: the driver compiles what every pass needs behind the
    // frames that need little (the loading window's) instead of stalling the
    // first frame of a screen or of the board.
    void StartWarmUp();
    // Pieces left to draw.
    std::size_t WarmUpLeft() const { return warmUp_.size(); }

private:
    GlesRenderer(GlSurface& window, int samples) : window_(window), samples_(samples) {}
    bool Init(std::string& error);
    // Draws what the batcher holds (uploaded already) with the last frame's
    // camera, light and colours; returns the draw calls made.
    // With damagedOnly, only the rectangles over the damage (passes_).
    int DrawUploaded(glm::ivec2 drawable, bool damagedOnly = false);
    // The tiles the next frame must draw (into grid_), or false when it must
    // be drawn whole.
    bool FindDamage(const engine::RenderFrame& frame, const engine::Viewport& viewport, glm::ivec2 drawable);
    void NoteTextureChange(engine::TextureId texture);
    // The passes of a frame, into the target and viewport set up.
    int DrawScene();
    int DrawCanvas();
    // Clears and draws only the rectangles over the damage (cut to
    // `inside`, the viewport), one by one.
    int DrawDamage(const engine::PixelRect& inside);
    engine::Image ReadWindow(int x, int bottom, int width, int height);
    // Where in the window a rectangle of the last drawn viewport begins
    // (its lower-left corner), with the last frame drawn again if the window
    // has swapped since; nullopt (logged) when the rectangle is not inside
    // that viewport.
    // The frame is drawn again whole too when the rectangle covers the
    // frame's mark, which RemarkAfterRead then puts back.
    std::optional<glm::ivec2> DrawnCorner(int x, int bottom, int width, int height);
    void RemarkAfterRead();
    // Reads a rectangle of the window into `pixels`, RGBA, bottom row first.
    static void ReadInto(std::uint8_t* pixels, int x, int bottom, int width, int height);
    void DrawWarmUpPiece(glm::ivec2 drawable);

    GlSurface& window_;
    int samples_;
    GlMeshStore meshes_;
    GlTextureStore textures_;
    GlMultisampleTarget target_;
    GlMeshPass meshPass_;
    GlQuadPass quadPass_;
    engine::RenderBatcher batcher_;
    engine::RenderStats stats_;
    // The last drawn frame's camera, light and colours (its lists stay empty).
    engine::RenderFrame last_;
    engine::Viewport lastViewport_;
    // The window's swap count when the last frame was drawn into it.
    std::uint64_t drawnBeforeSwap_ = 0;
    std::vector<std::uint8_t> readBuffer_;
    // Partial redraw: the last frame drawn (whole lists), each recent frame's
    // own damage (what differed from the frame before it; the newest at
    // drawn_ % kHistory), this frame's tiles, the part of it drawn again,
    // and textures whose pixels changed since the last frame.
    static constexpr std::size_t kHistory = 4;
    bool stampUsable_ = false;
    bool keepsContents_ = false;  // the surface always holds the last frame drawn
    bool shownKnown_ = false;
    glm::ivec2 shownDrawable_{0};
    engine::RenderFrame shown_;
    engine::RenderFrame kept_;
    engine::FrameDamage damage_;
    engine::DamageGrid grid_;
    std::array<engine::DamageGrid, kHistory> history_;
    std::uint64_t drawn_ = 0;
    std::vector<engine::TextureId> changedTextures_;
    GlFrameStamp stamp_;
    bool remarkAfterRead_ = false;
    // The damage is covered by this many rectangles at most, each drawn in
    // a pass of its own.
    static constexpr std::size_t kPasses = 4;
    std::vector<engine::PixelRect> passes_;
    std::uint64_t textureUpdates_ = 0;
    // Warm-up pieces left, the next one last.
    std::vector<engine::RenderFrame> warmUp_;
    engine::MeshId warmUpMesh_ = engine::kNoMesh;
};
