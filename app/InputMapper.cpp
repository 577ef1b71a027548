/*
 * Routes one platform event at a time into the game. Handle offers the event to the service
 * overlays first and then branches on its type; keys, D-pad and stick end in Arrow, TogglePause or
 * Restart. Those helpers check the game's state themselves, so the branches can call them at any
 * moment. The only thing kept from one event to the next is stickDirection_, which turns a
 * continuous stick into single presses.
 */
#include "app/InputMapper.h"

#include <cmath>

#include "app/GameFlowStandIn.h"
#include "app/GameSession.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerInput.h"
#include "services/local/ServiceOverlay.h"

namespace {
constexpr float kStickThreshold = 0.5f;
}

// Directions are 0 left, 1 up, 2 right and 3 down. Even numbers are horizontal, which the stick
// handling below relies on.
void InputMapper::Arrow(int direction) {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->player) return;
    // The arrow buttons are on screen only while a game is shown.
    if (manager->gameState != GameState::Playing && manager->gameState != GameState::Paused) return;
    if (auto* input = manager->player->GetComponent<PlayerInput>()) input->OnMobileArrowButton(direction);
}

// Acts only while playing or paused, so a press in the menu or after a game over does nothing.
void InputMapper::TogglePause() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (manager->gameState == GameState::Playing)
        manager->PauseGame();
    else if (manager->gameState == GameState::Paused)
        manager->UnpauseGame();
}

void InputMapper::Restart() {
    GameManager* manager = GameManager::Instance();
    // IsStarting keeps a second press from starting another game while the first is still loading.
    if (manager && manager->gameState == GameState::GameOver && !session_.Flow().IsStarting()) session_.StartGame();
}

void InputMapper::Handle(const engine::PlatformEvent& event) {
    using engine::Key;
    using engine::PlatformEventType;
    // The services' overlays take the input while they are open.
    if (ServiceOverlay::Consume(event)) return;
    GameManager* manager = GameManager::Instance();
    switch (event.type) {
        case PlatformEventType::KeyDown:
            // A held key repeats its KeyDown; without this, holding P would pause and resume over
            // and over.
            if (event.repeat) return;
            switch (event.key) {
                case Key::Left: case Key::A: Arrow(0); break;
                case Key::Up: case Key::W: Arrow(1); break;
                case Key::Right: case Key::D: Arrow(2); break;
                case Key::Down: case Key::S: Arrow(3); break;
                case Key::P: TogglePause(); break;
                case Key::Space:
                    // Space has two meanings: it restarts after a game over and otherwise toggles
                    // the pause.
                    if (manager && manager->gameState == GameState::GameOver)
                        Restart();
                    else
                        TogglePause();
                    break;
                case Key::Enter:
                    if (event.modifiers & engine::kModAlt) {
                        // Hooks may be left empty, and calling an empty std::function throws,
                        // hence the test before each call.
                        if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
                    } else {
                        Restart();
                    }
                    break;
                case Key::F11:
                    if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
                    break;
                case Key::Escape: case Key::Back:
                    if (hooks_.quit) hooks_.quit();
                    break;
                default: break;
            }
            break;
        case PlatformEventType::PointerUp:
            if (manager && manager->gameState == GameState::GameOver)
                Restart();
            else if (manager && manager->gameState == GameState::Paused)
                manager->UnpauseGame();
            break;
        case PlatformEventType::FocusLost:
            // Pauses directly instead of through TogglePause, which would resume a game that is
            // already paused.
            if (manager && manager->gameState == GameState::Playing) manager->PauseGame();
            break;
        case PlatformEventType::ControllerButtonDown:
            switch (event.button) {
                case engine::ControllerButton::DPadLeft: Arrow(0); break;
                case engine::ControllerButton::DPadUp: Arrow(1); break;
                case engine::ControllerButton::DPadRight: Arrow(2); break;
                case engine::ControllerButton::DPadDown: Arrow(3); break;
                case engine::ControllerButton::Start: TogglePause(); break;
                case engine::ControllerButton::A: Restart(); break;
                case engine::ControllerButton::Back:
                    if (hooks_.quit) hooks_.quit();
                    break;
                default: break;
            }
            break;
        case PlatformEventType::ControllerAxisMotion: {
            if (event.axis != engine::ControllerAxis::LeftX && event.axis != engine::ControllerAxis::LeftY) return;
            // A push past the threshold presses once; the stick must come back before the next press.
            const bool horizontal = event.axis == engine::ControllerAxis::LeftX;
            int direction = -1;
            // The sign picks the side: LeftX at -0.8 gives 0 (left) and LeftY at 0.8 gives 3
            // (down). A value of exactly 0.5 is not yet a push.
            if (std::fabs(event.axisValue) > kStickThreshold)
                direction = horizontal ? (event.axisValue < 0 ? 0 : 2) : (event.axisValue < 0 ? 1 : 3);
            // Tells whether this event's axis is the one holding the current press. While up (1)
            // is held, a small LeftX value must not release it, or the next LeftY event would
            // press up again.
            const bool sameAxis = stickDirection_ >= 0 && ((stickDirection_ % 2 == 0) == horizontal);
            // A different direction presses at once, even if the stick never rested in the middle.
            if (direction >= 0 && direction != stickDirection_) {
                stickDirection_ = direction;
                Arrow(direction);
            } else if (direction < 0 && sameAxis) {
                stickDirection_ = -1;
            }
            break;
        }
        case PlatformEventType::Quit:
            if (hooks_.quit) hooks_.quit();
            break;
        default: break;
    }
}
