#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/SceneDrawer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {
class Engine;
class FontRasterizer;
class Renderer;
}  // namespace engine
class GameSession;

// What the player sees: the board through the game's camera in the top three
// quarters of the portrait viewport, and the screens' canvas over it.
class GameView {
public:
    GameView(GameSession& session, engine::Renderer& renderer, engine::FontRasterizer* fonts);
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void SetViewport(const engine::Viewport& viewport);
    const engine::Viewport& GetViewport() const { return viewport_; }
    // The engine's drawing step: fills the frame and draws it.
    void Draw();
    // The top three quarters of the last drawn frame, as RGB rows top to bottom.
    engine::Image ReadBoard();
    const engine::RenderFrame& LastFrame() const { return frame_; }
    // The board camera for a viewport (also where a world point is drawn).
    static engine::Camera BoardCamera(const engine::Viewport& viewport);

private:
    GameSession& session_;
    engine::Renderer& renderer_;
    engine::Viewport viewport_{0, 0, 540, 960};
    engine::RenderFrame frame_;
    engine::SceneDrawer scene_;
    engine::CanvasDrawer canvas_;
};
