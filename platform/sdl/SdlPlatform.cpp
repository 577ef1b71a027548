/*
 * Builds the window first, because the renderer is created on it, and returns a platform only when
 * both exist; on failure the half-built object is destroyed with whatever it holds.
 */
#include "platform/sdl/SdlPlatform.h"

std::unique_ptr<SdlPlatform> SdlPlatform::Create(std::string_view backend, const engine::WindowOptions& options,
                                                 std::string& error, int samples) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->window_ = SdlWindow::Create(backend, options, error);
    if (platform->window_ == nullptr) {
        return nullptr;
    }
    platform->renderer_ = GlesRenderer::Create(*platform->window_, samples, error);
    if (platform->renderer_ == nullptr) {
        return nullptr;
    }
    return platform;
}
