/*
 * Adapts the renderer to ScreenSource: reads and textures are forwarded to it, while the size is
 * asked from the viewport callback at each call and never stored.
 */
#include "services/RendererScreen.h"

#include <utility>

#include "engine/platform/Renderer.h"

RendererScreen::RendererScreen(engine::Renderer& renderer, ViewportSource viewport)
    : renderer_(renderer), viewport_(std::move(viewport)) {}

glm::ivec2 RendererScreen::Size() const {
    // Calling an unset std::function would throw, so a default Viewport takes its place.
    const engine::Viewport viewport = viewport_ ? viewport_() : engine::Viewport{};
    return viewport.Empty() ? glm::ivec2(0) : viewport.Size();
}

engine::Image RendererScreen::ReadPixels(int x, int bottom, int width, int height) {
    return renderer_.ReadPixelsRgba(x, bottom, width, height);
}

engine::TextureId RendererScreen::RegisterTexture(const engine::Image& image) {
    return renderer_.RegisterUnscaledTexture(image);
}

void RendererScreen::ReleaseTexture(engine::TextureId texture) { renderer_.ReleaseTexture(texture); }
