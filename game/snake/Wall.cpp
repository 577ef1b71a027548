/*
 * Turns a trigger entry during play into the game-over event.
 */
#include "game/snake/Wall.h"

#include "game/core/GameManager.h"

void Wall::OnTriggerEntered(engine::Collider& /*other*/) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameState == GameState::Playing) gm->GameOverEvent.Raise();
}
