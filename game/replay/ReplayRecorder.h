#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/GameState.h"
#include "game/replay/Replay.h"

// Records each game of the session as a replay and, once the game-over
// capture has been taken, saves it beside the screenshot (same name, ".zrp").
//
// At every commencement, before the game draws its first random number, it
// starts the game's draws from a fresh seed taken from the session's draws
// and keeps that seed, the clocks, the board and the start. Each frame of
// play then adds its frame time, its time scale and the inputs that came
// since the last frame: arrow presses and pauses. Recording a frame
// allocates nothing once the first game has reserved room.
class ReplayRecorder final : public engine::Behaviour {
public:
    // Told of every finished game with where its replay was saved (empty
    // when there was nowhere to save it or the write failed, which is logged).
    using Finished = std::function<void(const Replay& replay, const std::string& path)>;

    void SetSessionSeed(std::uint32_t seed) { sessionSeed_ = seed; }
    // While set, every game's draws start from this seed instead of a fresh
    // one from the session's draws (a game that every player plays alike).
    void SetGameSeed(std::optional<std::uint32_t> seed) { gameSeed_ = seed; }
    void AddFinished(Finished finished) { finished_.push_back(std::move(finished)); }
    // The game being recorded, or the last one once it is over.
    const Replay& Current() const { return replay_; }
    bool IsRecording() const { return recording_; }
    // How many finished games' replays could not be written.
    int FailedSaves() const { return failedSaves_; }

    void OnCreated() override;
    void OnAfterFrame() override;

private:
    void OnBeforeCommencing();
    void OnArrowPressed(std::int32_t direction);
    void OnGameOver();
    void OnReset();
    void AddInput(ReplayInput input);

    Replay replay_;
    std::uint32_t sessionSeed_ = 0;
    std::optional<std::uint32_t> gameSeed_;
    std::vector<Finished> finished_;
    bool recording_ = false;
    bool commenceFrame_ = false;
    bool over_ = false;
    bool unsaved_ = false;
    int failedSaves_ = 0;
    std::array<ReplayInput, Replay::kMaxInputsPerFrame> inputs_{};
    int inputCount_ = 0;
    float lastTime_ = 0.0f;
    float lastScale_ = 1.0f;
    GameState lastState_ = GameState::Playing;
    std::size_t logMark_ = 0;
};
