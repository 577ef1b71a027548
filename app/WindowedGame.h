#pragma once
#include <iosfwd>
#include <optional>

#include <glm/vec2.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Viewport.h"

namespace engine {
class CanvasInput;
class Engine;
}  // namespace engine
class GameView;
class InputMapper;
class PlatformRig;

// Where one platform event goes: the service overlays first (while one is
// open the game's input never sees keys, pointers or the controller), the
// canvases (taps), the behaviours (focus), then the input mapper.
void RouteEvent(const engine::PlatformEvent& event, engine::Engine& engine, engine::CanvasInput& canvas,
                InputMapper& input, const engine::Viewport& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize);

// Routes the platform's events every frame to the canvases (taps), the
// behaviours (focus) and the input mapper, draws the view in the engine's
// drawing step, and sends vibration to the window.
void ConnectPlatform(GameSession& session, PlatformRig& rig, GameView& view, InputMapper& input);

// Plays in a window (or offscreen): draws every frame, takes input from the
// keyboard, mouse and game controllers, plays sound, and restarts after a
// game over on a key or tap. Returns the process exit code.
int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err);
