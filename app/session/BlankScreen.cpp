/*
 * Stands in for a real screen when nothing is drawn, answering pixel reads with a fresh image and
 * passing texture calls on to the renderer.
 */
#include "app/session/BlankScreen.h"

#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"

engine::Image BlankScreen::ReadPixels(int x, int bottom, int width, int height) {
    // A rectangle the viewport rejects is logged and gives an empty image.
    const std::string problem = viewport_().ReadRectProblem(x, bottom, width, height);
    if (!problem.empty()) {
        engine::Log::Error("Cannot read back pixels: " + problem);
        return {};
    }
    return engine::Image(width, height, engine::PixelFormat::Rgba8);
}

engine::TextureId BlankScreen::RegisterTexture(const engine::Image& image) {
    return renderer_.RegisterUnscaledTexture(image);
}

void BlankScreen::ReleaseTexture(engine::TextureId texture) { renderer_.ReleaseTexture(texture); }
