/*
 * Listens for eaten fruit between OnEnabled and OnDisabled and starts the game manager's eating
 * effect for each.
 */
#include "game/snake/SnakeHead.h"

#include "game/core/GameManager.h"

void SnakeHead::OnEnabled() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->FruitAteEvent.AddListener(this, &SnakeHead::OnFruitAte);
    // Kept so that OnDisabled removes the listener from the manager it was added to.
    registeredWith = gm->RefAs<GameManager>();
}

void SnakeHead::OnDisabled() {
    if (GameManager* gm = registeredWith.Get()) gm->FruitAteEvent.RemoveListener(this, &SnakeHead::OnFruitAte);
    registeredWith.Reset();
}

void SnakeHead::OnFruitAte(std::int32_t /*scoreAddition*/, glm::vec3 /*position*/) {
    if (GameManager* gm = GameManager::Instance()) gm->SnakeEatingEffect();
}
