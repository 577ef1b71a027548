#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/SceneDrawer.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasDrawer.h"
#include "game/core/Levels.h"

namespace engine {
class Engine;
class FontRasterizer;
class Renderer;
}  // namespace engine
class GameManager;
class GameSession;

// What the player sees: the board through the game's camera in the top three
// quarters of a portrait viewport (the middle of a landscape one, the whole
// height tall and three quarters of that wide), and the screens' canvas over
// it. A frame that would show nothing new (the same things drawn alike, no
// texture changed, the picture on screen intact) is not drawn again, and
// nothing is drawn while the window is hidden. A level loaded or let go
// while the windows change (the last one fading out, the loading window
// fading in) shows only once the loading window covers the screen whole.
class GameView {
public:
    GameView(GameSession& session, engine::Renderer& renderer, engine::FontRasterizer* fonts);
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void SetViewport(const engine::Viewport& viewport);
    const engine::Viewport& GetViewport() const { return viewport_; }
    // The engine's drawing step: fills the frame and draws it if it shows
    // something new.
    void Draw();
    // Whether the last drawing step drew (and so the window must swap).
    bool DrewLastFrame() const { return drewLastFrame_; }
    // Called when the window's picture was lost (uncovered, resized, shown
    // again): the next frame is drawn whatever it holds.
    void ForgetShownFrame();
    // Called every frame with whether the window can be seen.
    void SetWindowVisible(bool visible);
    // Draws every frame whole, new or not (benchmarks timing the drawing).
    void SetAlwaysDraw(bool always) { alwaysDraw_ = always; }
    // The board's part of the last drawn frame, as RGB rows top to bottom.
    engine::Image ReadBoard();
    // Where the board is drawn in a viewport, in its pixels from its top-left.
    static engine::Viewport BoardRect(const engine::Viewport& viewport);
    const engine::RenderFrame& LastFrame() const { return frame_; }
    // The board camera for a viewport (also where a world point is drawn).
    static engine::Camera BoardCamera(const engine::Viewport& viewport);

private:
    // The level whose board is drawn: the active one, unless windows are
    // changing and the loading window does not yet cover the one shown before.
    Levels ShownLevel(const GameManager& manager);

    GameSession& session_;
    engine::Renderer& renderer_;
    engine::Viewport viewport_{0, 0, 540, 960};
    engine::RenderFrame frame_;
    engine::SceneDrawer scene_;
    engine::CanvasDrawer canvas_;
    engine::FrameMemory shown_;
    bool drewLastFrame_ = false;
    bool windowVisible_ = true;
    bool alwaysDraw_ = false;
    Levels shownLevel_ = Levels::Main;
};
