#pragma once
#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"

class GameView;
class InputMapper;
class PlatformRig;

// Routes the platform's events every frame to the canvases (taps), the
// behaviours (focus) and the input mapper (a lost picture or a resize makes
// the view draw its next frame anew), draws the view in the engine's drawing
// step, and sends vibration to the window.
void ConnectPlatform(GameSession& session, PlatformRig& rig, GameView& view, InputMapper& input);

// Plays in a window (or offscreen): draws every frame that shows something
// new and rests while nothing changes (see WindowedLoop), takes input from
// the keyboard, mouse and game controllers, plays sound, and restarts after
// a game over on a key or tap. Returns the process exit code.
int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err);
