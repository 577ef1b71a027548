#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "game/replay/Replay.h"

// Plays a recorded game again in a session of its own. Before the game
// starts, Prepare() selects the recorded area and difficulty and has the
// level builder build the recorded layout. As the game commences (before it
// draws its first random number) the player restores the recorded seed,
// clocks, start and pending press. Then, frame by frame, the driver calls
// BeginFrame() before advancing the engine by the frame's time and
// ApplyInputs() from the engine's event step, where a player's inputs
// arrive. The player notes how the game ended and at which frame.
class ReplayPlayer final : public engine::Behaviour {
public:
    // Keeps `replay`, which must outlive the player.
    void Prepare(const Replay& replay);
    bool Commenced() const { return commenced_; }
    bool Over() const { return over_; }
    // The number of recorded frames played when the game ended.
    std::uint32_t OverAtFrame() const { return overAtFrame_; }
    const ReplayResult& Result() const { return result_; }

    // Takes the next recorded frame and sets its time scale; returns its
    // frame time, or a negative value once every frame has been played.
    float BeginFrame();
    // Applies the current frame's inputs.
    void ApplyInputs();

    void OnCreated() override;
    void OnAfterFrame() override;

private:
    void OnBeforeCommencing();
    void OnGameOver();

    const Replay* replay_ = nullptr;
    std::optional<ReplayFrameReader> reader_;
    ReplayFrameReader::Frame frame_;
    bool haveFrame_ = false;
    bool commenced_ = false;
    bool over_ = false;
    bool hashing_ = false;
    std::uint32_t overAtFrame_ = 0;
    ReplayResult result_;
    std::size_t logMark_ = 0;
};
