#pragma once
#include <functional>

#include "engine/render/Viewport.h"
#include "services/ScreenSource.h"

namespace engine {
class Renderer;
}

// The screen of a session that draws nothing (headless): its pixels are all
// black, in the viewport's size, so a capture still makes a file of the right
// size and the game over goes on as it would on a real screen.
class BlankScreen final : public ScreenSource {
public:
    BlankScreen(engine::Renderer& renderer, std::function<engine::Viewport()> viewport)
        : renderer_(renderer), viewport_(std::move(viewport)) {}
    glm::ivec2 Size() const override { return viewport_().Size(); }
    engine::Image ReadPixels(int x, int bottom, int width, int height) override;
    engine::TextureId RegisterTexture(const engine::Image& image) override;
    void ReleaseTexture(engine::TextureId texture) override;

private:
    engine::Renderer& renderer_;
    std::function<engine::Viewport()> viewport_;
};
