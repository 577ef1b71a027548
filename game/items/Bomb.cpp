/*
 * Runs a bomb from the moment the pool hands it out until it goes back. Activation starts the
 * pulse and a timed routine; expiry, a collision during play and the game-over event all end in
 * GiveBack. The pool later calls the deactivation hook, which stops the pulse, restores the scale
 * and drops the listener. Of these endings, expiry alone raises the bomb-depleted event.
 */
#include "game/items/Bomb.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Collider.h"
#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"
#include "game/core/GameManager.h"
#include "game/items/ObjectsPoolManager.h"
#include "services/Vibration.h"

namespace {
constexpr float kPulseGrowth = 0.1f;
constexpr float kPulseDuration = 0.2f;
constexpr int kVibrationMilliseconds = 150;
}  // namespace

void Bomb::OnCreated() {
    PooledObject::OnCreated();
    if (GameManager* game = GameManager::Instance()) game->GameOverEvent.AddListener(this, &Bomb::OnGameOver);
    if (engine::Transform* visual = Visual())
        originalScale = visual->LocalScale();
    else
        engine::Log::Error("Bomb '" + Owner().Name() + "' has no visual as its first child; it will not pulse");
}

void Bomb::OnPooledObjectActivated() {
    PooledObject::OnPooledObjectActivated();
    if (GameManager* game = GameManager::Instance()) game->GameOverEvent.AddListener(this, &Bomb::OnGameOver);
    StartingAnimation();
    // The lifetime is drawn anew on each activation, from 3 to 11 seconds with the default bounds.
    StartRoutine(DestroyAfter(engine::Engine::Current()->GetRandom().Range(Minimum, Maximum)));
}

void Bomb::OnPooledObjectDeactivated() {
    PooledObject::OnPooledObjectDeactivated();
    if (engine::Transform* visual = Visual()) {
        // The endless pulse must stop before the scale is restored, or it would go on changing it.
        // StartingAnimation grows from the current scale, so a scale left enlarged here would
        // carry over into the next use.
        engine::tweening::KillTweensOf(visual, false);
        visual->SetLocalScale(originalScale);
    }
    if (GameManager* game = GameManager::Instance()) game->GameOverEvent.RemoveListener(this, &Bomb::OnGameOver);
}

void Bomb::StartingAnimation() {
    engine::Transform* visual = Visual();
    if (!visual) return;
    // The growth is added, not multiplied: from 1.0 each axis reaches 1.1 in 0.2 seconds and
    // returns in another 0.2.
    engine::tweening::Scale(*visual, visual->LocalScale() + glm::vec3(kPulseGrowth), kPulseDuration)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Routine Bomb::DestroyAfter(float dur) {
    co_await engine::WaitSeconds{dur};
    GiveBack();
    // Giving the bomb back stopped this routine; it still finishes this step.
    if (GameManager* game = GameManager::Instance()) game->BombDepletedEvent.Raise();
}

void Bomb::OnTriggerEntered(engine::Collider& other) {
    GameManager* game = GameManager::Instance();
    if (!game || game->gameState != GameState::Playing) return;
    engine::Log::Info("bomb collided with " + other.Owner().Name());
    // The bomb's own game-over listener already gives it back; giving it
    // back again here changes nothing.
    game->GameOverEvent.Raise();
    Vibration::Vibrate(kVibrationMilliseconds);
    GiveBack();
}

void Bomb::OnGameOver() { GiveBack(); }

void Bomb::GiveBack() {
    GameManager* game = GameManager::Instance();
    if (ObjectsPoolManager* pool = game ? game->ObjectsPoolManager.Get() : nullptr)
        pool->DestroyObjectWithPooledChildren(Owner());
}

engine::Transform* Bomb::Visual() const { return GetTransform().GetChild(0); }
