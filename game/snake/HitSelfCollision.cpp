/*
 * Raises the game-over event when a collider tagged as a node touches this one during play; other
 * contacts are dropped.
 */
#include "game/snake/HitSelfCollision.h"

#include "engine/core/Collider.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"

void HitSelfCollision::OnCollisionBegan(engine::Collider& other) {
    if (!other.Owner().CompareTag(Tags::node)) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameState == GameState::Playing) gm->GameOverEvent.Raise();
}
