#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "game/record/PlayerRecordStore.h"

// Keeps the player's record: every game that ends in a game over is added
// with its board, score, length, fruit eaten, play time (scaled game time,
// so pauses do not count), the day, and whether it was the day's challenge.
// A game given up from the pause menu is not counted.
class PlayerRecordKeeper final : public engine::Behaviour {
public:
    // Opens the record of `directory` (empty: in memory only).
    void Open(const std::filesystem::path& directory) { store_ = std::make_unique<PlayerRecordStore>(directory); }
    PlayerRecordStore* Store() { return store_.get(); }
    const PlayerRecordStore* Store() const { return store_.get(); }

    void OnCreated() override;

private:
    void OnCommencing();
    void OnFruitAte(std::int32_t score, glm::vec3 position);
    void OnGameOver();

    std::unique_ptr<PlayerRecordStore> store_;
    bool playing_ = false;
    double startTime_ = 0.0;
    std::int64_t fruit_ = 0;
};
