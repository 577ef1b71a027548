/*
 * Ends the game when something other than a fruit enters a body node's trigger during play, and at
 * the first frame exempts the second node from contact with the head.
 */
#include "game/snake/SnakeNode.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"

void SnakeNode::OnFirstFrame() {
    if (!isSecondNode) return;
    GameManager* gm = GameManager::Instance();
    engine::SceneObject* player = gm ? gm->player.Get() : nullptr;
    // The head is the player's first child. Each lookup passes a null on, so the one check below
    // covers a missing manager, player, head or collider.
    engine::Transform* head = player ? player->GetTransform().GetChild(0) : nullptr;
    engine::Collider* headCollider = head ? head->Owner().GetComponent<engine::Collider>() : nullptr;
    engine::Collider* own = Owner().GetComponent<engine::Collider>();
    if (!headCollider || !own) {
        engine::Log::Error("[SnakeNode] " + Owner().Name() + " found no head collider to ignore");
        return;
    }
    Owner().GetEngine().Physics().IgnoreCollision(*headCollider, *own);
}

void SnakeNode::OnTriggerEntered(engine::Collider& other) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameState != GameState::Playing || other.Owner().CompareTag(Tags::fruit)) return;
    engine::Log::Info(other.Owner().Name() + " collided with node " + Owner().Name());
    gm->GameOverEvent.Raise();
}
