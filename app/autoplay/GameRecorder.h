#pragma once
#include <cstdint>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Watches the games of a session for reports: fruit eaten, bombs placed, how
// and when each game ended. Lives on an object of the main scene.
class GameRecorder final : public engine::Behaviour {
public:
    struct Game {
        int fruits = 0;
        int bombs = 0;
        double startTime = 0.0;
        double endTime = 0.0;
        bool over = false;
        std::string death;
    };

    void OnCreated() override;
    void OnAfterFrame() override;
    // Starts counting a new game (called when it commences).
    void BeginGame();
    const Game& Current() const { return game_; }
    int TotalFruits() const { return totalFruits_; }

private:
    void OnFruitAte(std::int32_t score, glm::vec3 position);
    void OnGameOver();

    Game game_;
    int totalFruits_ = 0;
    std::set<std::uint32_t> liveBombs_;
    // The log sink's line count when the game began.
    std::size_t logMark_ = 0;
    // The level's pickups parent, looked up again only once it is gone or
    // hidden: a search of every object each frame would cost more than the
    // rest of the recording.
    engine::Ref<engine::SceneObject> pickups_;
};
