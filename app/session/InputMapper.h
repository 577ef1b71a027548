#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "app/session/MenuNavigator.h"
#include "app/session/ScreenPresser.h"
#include "app/desktop/KeyBindings.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Viewport.h"

class GameSession;

// Turns platform events into the player's inputs on the screens:
// - pointers tap the canvases through their raycasters;
// - during a game, the bound turn keys (by default arrow keys and WASD, see
//   KeyBindings), a controller's D-pad and left stick steer through the
//   controls panel's arrows; the pause keys (P, Space) and the controller's
//   Start press the pause or resume button; the back keys (Escape) or the
//   controller's B pause;
// - in the menus the arrows move a highlight over the buttons, Enter, Space
//   or the controller's A press it (with nothing highlighted: the screen's
//   first button, play on the title, the first card in the selections,
//   again after a game over), and Escape or B does what the screen's back or
//   home button does (the title window quits on Escape itself; on a paused
//   game it goes home);
// - F11 and Alt+Enter switch fullscreen; losing the window's focus pauses a
//   running game, and a game that begins without the focus begins paused.
// While a window transition blocks input, nothing on the screens reacts.
// While a service overlay is open it takes the keys, pointers and controller
// first (Escape closes it), and the game sees none of them.
class InputMapper {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        std::function<void()> quit;
    };
    InputMapper(GameSession& session, Hooks hooks, KeyBindings bindings = {});

    // Where pointer positions land: the game's viewport in the drawable,
    // and the window's size in its own units and in pixels.
    void SetPointerSpace(const engine::Viewport& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void Handle(const engine::PlatformEvent& event);
    // Called once a frame, after the events.
    void Update();
    MenuNavigator& Navigator() { return navigator_; }
    ScreenPresser& Presser() { return presser_; }

private:
    // One kind of platform event each.
    void OnPointer(const engine::PlatformEvent& event);
    void OnKeyDown(const engine::PlatformEvent& event);
    void OnFocusLost(const engine::PlatformEvent& event);
    void OnFocusGained(const engine::PlatformEvent& event);
    // Pauses a running game, as the score panel's pause button does.
    void PauseUnfocused();
    void OnControllerButton(const engine::PlatformEvent& event);
    void OnStick(const engine::PlatformEvent& event);
    void OnQuit(const engine::PlatformEvent& event);

    bool InGame() const;
    void Arrow(int direction);
    void ArrowLeft() { Arrow(0); }
    void ArrowUp() { Arrow(1); }
    void ArrowRight() { Arrow(2); }
    void ArrowDown() { Arrow(3); }
    void ConfirmOffTheBoard();
    void ToggleFullscreen();
    void PauseInGame();
    void BackOrQuit();
    // A bound key's action; false when the key has none.
    bool Do(engine::Key key);
    void Confirm();
    // The screen's back action; false when the screen has none of its own.
    bool Back();
    void PressPause();
    void PressOn(UIFramework::ScreenId screen, const char* operation, const char* argument = "");

    GameSession& session_;
    Hooks hooks_;
    KeyBindings bindings_;
    ScreenPresser presser_;
    MenuNavigator navigator_;
    engine::Viewport viewport_{0, 0, 540, 960};
    glm::ivec2 windowSize_{540, 960};
    glm::ivec2 drawableSize_{540, 960};
    int stickDirection_ = -1;
    // The window has the focus from the start, as a freshly opened one does.
    bool focused_ = true;
};
