#pragma once
#include <functional>

#include "app/desktop/KeyBindings.h"
#include "engine/platform/PlatformEvents.h"

class GameSession;

// Turns platform events into the game's inputs, the way the on-screen
// controls will. The bound keys (by default arrow keys and WASD, P and
// Space, Escape; see KeyBindings) and a controller's D-pad and left stick
// press the arrow buttons (PlayerInput.OnMobileArrowButton) while a game is
// shown, pause and resume, and leave. After a game over Space, Enter, a tap
// or the controller's A starts the next game; F11 and Alt+Enter switch
// fullscreen. Losing the window's focus pauses a running game.
// While a service overlay is open it takes the keys, pointers and controller
// first (Escape closes it), and the game sees none of them.
class InputMapper {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        std::function<void()> quit;
    };
    InputMapper(GameSession& session, Hooks hooks, KeyBindings bindings = {})
        : session_(session), hooks_(std::move(hooks)), bindings_(std::move(bindings)) {}

    void Handle(const engine::PlatformEvent& event);

private:
    void Arrow(int direction);
    void TogglePause();
    void Restart();
    void Do(KeyAction action);

    GameSession& session_;
    Hooks hooks_;
    KeyBindings bindings_;
    int stickDirection_ = -1;
};
