/*
 * Keeps a reference to the snake's first child from the first frame on and clones the hit effect
 * at its position when the game-over event is raised.
 */
#include "game/snake/PlayerVFX.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"

void PlayerVFX::OnFirstFrame() {
    // With no first child the reference stays empty, and OnGameOver logs an error.
    if (engine::Transform* head = GetTransform().GetChild(0)) headPosition = head->Owner().GetRef();
    if (GameManager* gm = GameManager::Instance()) gm->GameOverEvent.AddListener(this, &PlayerVFX::OnGameOver);
}

void PlayerVFX::OnGameOver() {
    engine::SceneObject* head = headPosition.Get();
    if (!hitEffect || !head) {
        engine::Log::Error("[PlayerVFX] no hit effect or no head to show it at");
        return;
    }
    // At the top of the hierarchy, so the effect outlives the snake's deactivation.
    Owner().GetEngine().Clone(*hitEffect, head->GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}
