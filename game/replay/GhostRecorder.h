#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/replay/GhostTrack.h"

// Writes the track a ghost follows: after every frame of a game, from its
// commencing to its game over, the scaled game time since it commenced and
// where each of the snake's nodes is. Each game writes its track over the
// last one's; the track may outlive the recorder.
class GhostRecorder final : public engine::Behaviour {
public:
    const std::shared_ptr<GhostTrack>& Track() const { return track_; }

    void OnCreated() override;
    void OnAfterFrame() override;

private:
    void OnCommencing();
    void OnGameOver();
    void Sample();

    std::shared_ptr<GhostTrack> track_ = std::make_shared<GhostTrack>();
    bool recording_ = false;
    double start_ = 0.0;
};
