#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

class PlayerController;

// Makes a game harder as the snake eats: every few fruits the snake's step
// interval shrinks by an amount that grows in four stages, down to a floor;
// every few fruits the largest bomb wave grows by one; and from a number of
// fruits on, bomb waves are requested after a random wait, the next wait
// beginning only once every bomb of the last wave has expired. Everything
// starts again with the reset that follows each game.
class DifficultyProgression : public engine::Behaviour {
public:
    // Floor of the snake's step interval, in seconds.
    float minMovementFreq = 0.02f;
    // Seconds taken off the step interval per speed-up, one entry per stage (four).
    std::vector<float> difficultyFactor;
    std::int32_t foodCountToIncreaseSpeed = 4;
    std::int32_t foodCountToIncreaseBombCount = 7;
    // No wave is timed before this many fruits have been eaten.
    std::int32_t spawnBombAfter = 2;
    // Bounds of the random wait drawn for a wave, in seconds.
    float minBombSpawnTime = 3.0f;
    float maxBombSpawnTime = 11.0f;

    std::int32_t fruitAteCount = 0;
    // Seconds of play since the wait for the next wave began; 0: not begun.
    float bombSpawnCounter = 0.0f;
    // Game-time mark the wave timer is tested against.
    float nextBombSpawnTime = 0.0f;
    // True while no wave is out on the board.
    bool canSpawnBombs = true;
    // Largest size of the next wave.
    std::int32_t bombCount = 1;
    // Bombs of the last wave that have not expired yet.
    std::int32_t depletedCounter = 0;
    // The difficultyFactor entry the next speed-up uses.
    std::int32_t diffFactorIndex = 0;
    engine::Ref<PlayerController> playerController;

    void OnFirstFrame() override;
    // The wave timer.
    void OnFrame() override;

private:
    void OnFruitAte(std::int32_t scoreAdded, glm::vec3 position);
    void OnReset();
    void OnBombDepleted();
    void OnGameCommencing();
};
