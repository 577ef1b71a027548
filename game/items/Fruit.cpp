/*
 * Pops a fruit into view when the pool activates it and, on a collision during play, returns it
 * and then announces the score and place. The original scale is recorded once at creation, since
 * the pop-in overwrites the live one.
 */
#include "game/items/Fruit.h"

#include "engine/core/Collider.h"
#include "engine/core/Tweening.h"
#include "game/core/GameManager.h"
#include "game/items/ObjectsPoolManager.h"
#include "services/Vibration.h"

namespace {
constexpr float kPopInDelay = 0.1f;
constexpr float kPopInDuration = 0.5f;
constexpr int kVibrationMilliseconds = 150;
}  // namespace

void Fruit::OnCreated() {
    PooledObject::OnCreated();
    originalScale = GetTransform().LocalScale();
}

void Fruit::OnPooledObjectActivated() {
    PooledObject::OnPooledObjectActivated();
    StartingAnimation();
}

void Fruit::OnPooledObjectDeactivated() {
    PooledObject::OnPooledObjectDeactivated();
    // An unfinished pop-in must not go on changing the scale of a returned fruit. No scale is
    // restored, as the next activation starts from zero anyway.
    engine::tweening::KillTweensOf(&GetTransform(), false);
}

void Fruit::StartingAnimation() {
    engine::Transform& transform = GetTransform();
    // Set at once, because the tween itself begins after its 0.1 second delay; the pop-in ends
    // after 0.6 seconds.
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::tweening::Scale(transform, originalScale, kPopInDuration)
        .SetDelay(kPopInDelay)
        .SetEase(engine::Ease::OutBack);
}

void Fruit::OnTriggerEntered(engine::Collider& /*other*/) {
    GameManager* game = GameManager::Instance();
    if (!game || game->gameState != GameState::Playing) return;
    if (ObjectsPoolManager* pool = game->ObjectsPoolManager.Get()) pool->DestroyObjectWithPooledChildren(Owner());
    Vibration::Vibrate(kVibrationMilliseconds);
    // Giving the fruit back keeps its world position.
    const glm::vec3 position = GetTransform().Position();
    game->FruitAteEvent.Raise(scoreAddition, position);
}
