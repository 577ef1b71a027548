#pragma once
#include <memory>
#include <string>

#include "engine/platform/Renderer.h"
#include "engine/render/RenderBatcher.h"
#include "platform/sdl/GlMeshPass.h"
#include "platform/sdl/GlMeshStore.h"
#include "platform/sdl/GlQuadPass.h"
#include "platform/sdl/GlRenderTarget.h"
#include "platform/sdl/GlTextureStore.h"
#include "platform/sdl/SdlWindow.h"

// The OpenGL ES 3 renderer. A frame is drawn in this order: opaque meshes,
// blob shadows, blended meshes, world sprites (multisampled when asked and
// the driver allows), then the canvas over the resolved picture; the result
// is copied into the window's viewport with bars around it. Software GL pays
// dearly per draw call, so everything goes through RenderBatcher's few
// batches.
class GlesRenderer final : public engine::Renderer {
public:
    // Multisampling on a GPU, none on software GL (llvmpipe), where 4 samples
    // add several milliseconds to every 1080 x 1920 frame.
    static constexpr int kAutomaticSamples = -1;

    // nullptr, with the reason in `error`, when the shaders do not build.
    // samples: kAutomaticSamples, 0 or 1 for none, or the number wanted
    // (the driver may give fewer, or none).
    static std::unique_ptr<GlesRenderer> Create(SdlWindow& window, int samples, std::string& error);
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    engine::MeshId RegisterMesh(const engine::MeshData& mesh) override;
    engine::TextureId RegisterTexture(const engine::Image& image) override;
    void UpdateTexture(engine::TextureId texture, const engine::Image& image) override;
    void ReleaseTexture(engine::TextureId texture) override;
    void Draw(const engine::RenderFrame& frame) override;
    engine::Image ReadPixels(int x, int bottom, int width, int height) override;
    engine::RenderStats LastFrameStats() const override { return stats_; }

    // Waits until the GPU has finished every frame asked of it, so a
    // benchmark times the drawing and not only the asking.
    void Finish() const;
    // The multisampling in use for the last frame (0 without).
    int Samples() const { return target_.Samples(); }

private:
    GlesRenderer(SdlWindow& window, int samples) : window_(window), samples_(samples) {}
    bool Init(std::string& error);

    SdlWindow& window_;
    int samples_;
    GlMeshStore meshes_;
    GlTextureStore textures_;
    GlRenderTarget target_;
    GlMeshPass meshPass_;
    GlQuadPass quadPass_;
    engine::RenderBatcher batcher_;
    engine::RenderStats stats_;
    engine::Viewport lastViewport_;
};
