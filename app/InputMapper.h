#pragma once
#include <functional>

#include "engine/platform/PlatformEvents.h"

class GameSession;

// Turns platform events into the game's inputs, the way the on-screen
// controls will: arrow keys, WASD, a controller's D-pad and left stick press
// the arrow buttons (PlayerInput.OnMobileArrowButton) while a game is shown;
// P and Space pause and resume; after a game over Space, Enter, a tap or the
// controller's A starts the next game; Escape (the back key) leaves; F11 and
// Alt+Enter switch fullscreen. Losing the window's focus pauses a running game.
// While a service overlay is open it takes the keys, pointers and controller
// first (Escape closes it), and the game sees none of them.
class InputMapper {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        std::function<void()> quit;
    };
    InputMapper(GameSession& session, Hooks hooks) : session_(session), hooks_(std::move(hooks)) {}

    void Handle(const engine::PlatformEvent& event);

private:
    void Arrow(int direction);
    void TogglePause();
    void Restart();

    GameSession& session_;
    Hooks hooks_;
    int stickDirection_ = -1;
};
