#include "game/snake/SnakeHead.h"

#include "game/core/GameManager.h"

void SnakeHead::OnEnabled() {
    if (GameManager* gm = GameManager::Instance()) gm->FruitAteEvent.AddListener(this, &SnakeHead::OnFruitAte);
}

void SnakeHead::OnDisabled() {
    if (GameManager* gm = GameManager::Instance()) gm->FruitAteEvent.RemoveListener(this, &SnakeHead::OnFruitAte);
}

void SnakeHead::OnFruitAte(std::int32_t /*scoreAddition*/, glm::vec3 /*position*/) {
    if (GameManager* gm = GameManager::Instance()) gm->SnakeEatingEffect();
}
