#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

class PlayerController;

// Turns the player's arrow presses into turns of the snake on the same
// object. Presses are kept as one pending value per axis; once per frame of
// play the pending value becomes at most one turn, the vertical axis first,
// and both are cleared. Switched off at game over and on when a game
// commences; while it is off, pending presses are kept, not applied.
class PlayerInput : public engine::Behaviour {
public:
    // An arrow press: 0 left, 1 up, 2 right, anything else down (the
    // PlayerDirection values). A pending horizontal press cancels a vertical
    // one, in whichever order they came; on one axis the later press wins.
    void OnMobileArrowButton(std::int32_t dir);
    // The press still waiting to become a turn (a PlayerDirection value), or
    // -1: presses made after a game over wait for the next game.
    std::int32_t PendingPress() const;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnGameOver();
    void OnGameCommencing();
    void SetMovement();

    engine::Ref<PlayerController> playerController;
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
};
