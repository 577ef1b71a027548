#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/gles/GlesRenderer.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlWindow.h"

// The real platform in one piece, chosen by backend name ("sdl" or
// "offscreen", see SdlWindow): the window, the renderer on its GL context
// and the font rasteriser. The renderer goes before the window it draws on.
class SdlPlatform {
public:
    // nullptr, with the reason in `error`, when the backend cannot start.
    static std::unique_ptr<SdlPlatform> Create(std::string_view backend, const engine::WindowOptions& options,
                                               std::string& error, int samples = GlesRenderer::kAutomaticSamples);
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlWindow& Window() { return *window_; }
    GlesRenderer& Renderer() { return *renderer_; }
    SdlFontRasterizer& Fonts() { return fonts_; }

private:
    SdlPlatform() = default;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlesRenderer> renderer_;
    SdlFontRasterizer fonts_;
};
