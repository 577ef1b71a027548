/*
 * Records the snake's pose over one game as timed samples. Commencing empties the track and starts
 * the clock, each frame then adds a sample, and game over adds the last one and stops. Times count
 * from the start of the game.
 */
#include "game/replay/GhostRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/snake/PlayerController.h"

void GhostRecorder::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameCommencingEvent.AddListener(this, &GhostRecorder::OnCommencing);
        manager->GameOverEvent.AddListener(this, &GhostRecorder::OnGameOver);
    }
}

void GhostRecorder::OnCommencing() {
    track_->samples.clear();
    recording_ = true;
    start_ = Owner().GetEngine().GetTime().time;
}

void GhostRecorder::OnGameOver() {
    if (!recording_) return;
    // The pose the game ended in.
    Sample();
    recording_ = false;
}

void GhostRecorder::OnAfterFrame() {
    if (recording_) Sample();
}

void GhostRecorder::Sample() {
    const GameManager* manager = GameManager::Instance();
    const engine::SceneObject* snake = manager ? manager->player.Get() : nullptr;
    const auto* controller = snake ? snake->GetComponent<PlayerController>() : nullptr;
    if (!controller) return;
    GhostTrack::Sample sample;
    sample.time = Owner().GetEngine().GetTime().time - start_;
    // Nodes whose body is gone are left out, so samples may differ in length.
    for (const auto& node : controller->Nodes())
        if (const engine::RigidBody* body = node.Get()) sample.nodes.push_back(body->Owner().GetTransform().Position());
    // If the clock has not moved since the last sample, the newer pose replaces it, so no two
    // neighbours share a time.
    if (!track_->samples.empty() && track_->samples.back().time == sample.time) track_->samples.pop_back();
    track_->samples.push_back(std::move(sample));
}
