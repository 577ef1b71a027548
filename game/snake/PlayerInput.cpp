/*
 * Collects arrow presses between frames and hands the controller at most one turn per frame of
 * play. A press only writes the two axis fields; SetMovement reads and clears them. The controller
 * is looked up once, at the first frame, on the same object.
 */
#include "game/snake/PlayerInput.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerController.h"

void PlayerInput::OnFirstFrame() {
    if (PlayerController* controller = Owner().GetComponent<PlayerController>())
        playerController = controller->RefAs<PlayerController>();
    if (GameManager* gm = GameManager::Instance()) {
        gm->GameOverEvent.AddListener(this, &PlayerInput::OnGameOver);
        gm->GameCommencingEvent.AddListener(this, &PlayerInput::OnGameCommencing);
    }
}

void PlayerInput::OnFrame() {
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->gameState == GameState::Playing) SetMovement();
}

void PlayerInput::OnMobileArrowButton(std::int32_t dir) {
    if (GameManager* gm = GameManager::Instance()) gm->ArrowPressedEvent.Raise(dir);
    switch (dir) {
        case 0: horizontal = -1; break;
        case 2: horizontal = 1; break;
        case 1: vertical = 1; break;
        default: vertical = -1; break;
    }
    // This tests the stored value, not just the new press: with left pending, an up press sets
    // vertical to 1 and loses it again here, so left is applied.
    if (horizontal != 0) vertical = 0;
}

// At most one axis is non-zero after a press, so testing horizontal first here and vertical first
// in SetMovement picks the same press.
std::int32_t PlayerInput::PendingPress() const {
    if (horizontal != 0) return static_cast<std::int32_t>(horizontal == 1 ? PlayerDirection::Right : PlayerDirection::Left);
    if (vertical != 0) return static_cast<std::int32_t>(vertical == 1 ? PlayerDirection::Up : PlayerDirection::Down);
    return -1;
}

void PlayerInput::OnGameOver() { SetEnabled(false); }

void PlayerInput::OnGameCommencing() { SetEnabled(true); }

void PlayerInput::SetMovement() {
    if (PlayerController* controller = playerController.Get()) {
        if (vertical != 0)
            controller->SetInputDirection(vertical == 1 ? PlayerDirection::Up : PlayerDirection::Down);
        else if (horizontal != 0)
            controller->SetInputDirection(horizontal == 1 ? PlayerDirection::Right : PlayerDirection::Left);
    }
    // Cleared even without a controller, so one press never acts in two frames.
    horizontal = 0;
    vertical = 0;
}
