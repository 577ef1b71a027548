#pragma once
#include <functional>

#include "engine/render/Viewport.h"
#include "services/ScreenSource.h"

namespace engine {
class Renderer;
}

// The screen as the app's renderer draws it: the size is that of the viewport
// the app lays out for each frame, the pixels and textures are the
// renderer's. The renderer must outlive this screen's installation.
class RendererScreen final : public ScreenSource {
public:
    // Called whenever the size is needed: the viewport of the frame being drawn.
    using ViewportSource = std::function<engine::Viewport()>;

    RendererScreen(engine::Renderer& renderer, ViewportSource viewport);
    RendererScreen(const RendererScreen&) = delete;
    RendererScreen& operator=(const RendererScreen&) = delete;

    glm::ivec2 Size() const override;
    engine::Image ReadPixels(int x, int bottom, int width, int height) override;
    engine::TextureId RegisterTexture(const engine::Image& image) override;
    void ReleaseTexture(engine::TextureId texture) override;

private:
    engine::Renderer& renderer_;
    ViewportSource viewport_;
};
