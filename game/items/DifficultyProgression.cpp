/*
 * Counts eaten fruits and turns the count into faster steps, larger bomb waves and the start of
 * bomb spawning. It is driven by game events, apart from the wave timer, which runs every frame.
 * The timer and OnBombDepleted hand control to each other through canSpawnBombs: requesting a wave
 * closes it, and the last expiry of that wave opens it again.
 */
#include "game/items/DifficultyProgression.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerController.h"

namespace {

// The difficultyFactor entry for the n-th fruit of a game; -1 keeps the current one.
int StageOf(std::int32_t n) {
    // Fruits 1 to 14 stay on entry 0, set by the reset, and from 45 on entry 3 stays in force,
    // because -1 changes nothing.
    if (n >= 15 && n <= 24) return 1;
    if (n >= 25 && n <= 34) return 2;
    if (n >= 35 && n <= 44) return 3;
    return -1;
}

// An interval of 0 switches its feature off and avoids a division by zero.
bool IsMultiple(std::int32_t n, std::int32_t of) { return of != 0 && n % of == 0; }

}  // namespace

void DifficultyProgression::OnFirstFrame() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->FruitAteEvent.AddListener(this, &DifficultyProgression::OnFruitAte);
    game->ResetEvent.AddListener(this, &DifficultyProgression::OnReset);
    game->BombDepletedEvent.AddListener(this, &DifficultyProgression::OnBombDepleted);
    game->GameCommencingEvent.AddListener(this, &DifficultyProgression::OnGameCommencing);
}

void DifficultyProgression::OnGameCommencing() {
    // The controller is looked up once and kept while it exists; a failed lookup leaves the ref
    // empty, so the next game tries again.
    if (playerController) return;
    GameManager* game = GameManager::Instance();
    engine::SceneObject* player = game ? game->player.Get() : nullptr;
    PlayerController* controller = player ? player->GetComponent<PlayerController>() : nullptr;
    playerController = controller ? controller->RefAs<PlayerController>() : engine::Ref<PlayerController>();
}

void DifficultyProgression::OnFruitAte(std::int32_t /*scoreAdded*/, glm::vec3 /*position*/) {
    const std::int32_t n = ++fruitAteCount;
    // The stage is updated before the speed-up so that a fruit uses its own stage: with an
    // interval of 4, fruit 12 still uses entry 0 and fruit 16 uses entry 1.
    if (const int stage = StageOf(n); stage >= 0) diffFactorIndex = stage;
    if (IsMultiple(n, foodCountToIncreaseSpeed)) {
        // A negative index becomes a huge unsigned number, so the one bounds check below catches
        // it too.
        const auto index = static_cast<std::size_t>(diffFactorIndex);
        if (index >= difficultyFactor.size())
            engine::Log::Error("DifficultyProgression on '" + Owner().Name() + "' has no difficultyFactor entry " +
                               std::to_string(index) + "; the snake keeps its speed");
        else if (PlayerController* controller = playerController.Get())
            controller->DecreaseMovementFrequency(difficultyFactor[index], minMovementFreq);
    }
    if (IsMultiple(n, foodCountToIncreaseBombCount)) ++bombCount;
}

void DifficultyProgression::OnFrame() {
    GameManager* game = GameManager::Instance();
    if (!game || game->gameState != GameState::Playing || fruitAteCount < spawnBombAfter || !canSpawnBombs) return;
    engine::Engine& engine = *engine::Engine::Current();
    const engine::Time& time = engine.GetTime();
    const float now = static_cast<float>(time.time);
    // The mark is drawn when a wait begins. If that is at time 100 with a draw of 6, the mark is
    // 106, reached after 3 seconds, when 3 + 103 = 106.
    if (bombSpawnCounter == 0.0f) nextBombSpawnTime = now + engine.GetRandom().Range(minBombSpawnTime, maxBombSpawnTime);
    bombSpawnCounter += time.deltaTime;
    // The counter and the clock both grow every frame, so a wave comes after
    // about half of the drawn wait.
    if (bombSpawnCounter + now >= nextBombSpawnTime) {
        depletedCounter = engine.GetRandom().IntInclusive(1, bombCount);
        game->CreateBombEvent.Raise(depletedCounter);
        bombSpawnCounter = 0.0f;
        canSpawnBombs = false;
    }
}

void DifficultyProgression::OnBombDepleted() {
    --depletedCounter;
    // A wave of 3 needs three expiries, 3 to 2 to 1 to 0, before the timer may run again.
    if (depletedCounter == 0) canSpawnBombs = true;
}

void DifficultyProgression::OnReset() {
    fruitAteCount = 0;
    bombSpawnCounter = 0.0f;
    canSpawnBombs = true;
    bombCount = 1;
    diffFactorIndex = 0;
}
