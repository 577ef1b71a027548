#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"

// Listens to every game event of the game manager and keeps what it heard.
// For a fruit event it also notes whether the eaten fruit was still active.
class SpawnerEventRecorder : public engine::Behaviour {
public:
    struct FruitAte {
        std::int32_t score;
        glm::vec3 position;
    };

    std::vector<FruitAte> fruitsEaten;
    std::vector<std::int32_t> bombRequests;
    int gameOvers = 0;
    int bombsDepleted = 0;
    int resets = 0;
    int commencements = 0;
    // Set by a test: the object whose active flag is noted at each fruit event.
    engine::SceneObject* watched = nullptr;
    std::vector<bool> watchedActive;

    void Listen(GameManager& game) {
        game.FruitAteEvent.AddListener(this, &SpawnerEventRecorder::OnFruitAte);
        game.CreateBombEvent.AddListener(this, &SpawnerEventRecorder::OnCreateBomb);
        game.GameOverEvent.AddListener(this, &SpawnerEventRecorder::OnGameOver);
        game.BombDepletedEvent.AddListener(this, &SpawnerEventRecorder::OnBombDepleted);
        game.ResetEvent.AddListener(this, &SpawnerEventRecorder::OnReset);
        game.GameCommencingEvent.AddListener(this, &SpawnerEventRecorder::OnGameCommencing);
    }

private:
    void OnFruitAte(std::int32_t score, glm::vec3 position) {
        fruitsEaten.push_back({score, position});
        if (watched) watchedActive.push_back(watched->ActiveSelf());
    }
    void OnCreateBomb(std::int32_t amount) { bombRequests.push_back(amount); }
    void OnGameOver() { ++gameOvers; }
    void OnBombDepleted() { ++bombsDepleted; }
    void OnReset() { ++resets; }
    void OnGameCommencing() { ++commencements; }
};
