/*
 * Moves a pool of scene objects along a recorded track while a game runs. The commencing event
 * sets the zero of the ghost's clock, OnFrame() looks up the sample at the time since then, and
 * Show() turns that sample, or null, into placed and active pieces. Game over or the end of the
 * track hides the pieces but keeps them for the next game.
 */
#include "game/replay/GhostSnake.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameManager.h"

void GhostSnake::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameCommencingEvent.AddListener(this, &GhostSnake::OnCommencing);
        manager->GameOverEvent.AddListener(this, &GhostSnake::OnGameOver);
    }
}

void GhostSnake::Race(std::shared_ptr<const GhostTrack> track) {
    track_ = std::move(track);
    // OnFrame() reads track_ unchecked while running_ is set, so losing the track must stop the
    // run at once.
    if (!track_) OnGameOver();
}

void GhostSnake::OnCommencing() {
    running_ = track_ != nullptr;
    start_ = Owner().GetEngine().GetTime().time;
    if (running_) Show(track_->At(0.0));
}

void GhostSnake::OnGameOver() {
    running_ = false;
    Show(nullptr);
}

void GhostSnake::OnFrame() {
    if (!running_) return;
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->gameState != GameState::Playing && manager->gameState != GameState::Paused) return;
    const GhostTrack::Sample* sample = track_->At(Owner().GetEngine().GetTime().time - start_);
    // Past the last sample the ghost is done: Show() hides it and later frames return early until
    // the next commencing.
    if (!sample) running_ = false;
    Show(sample);
}

void GhostSnake::Show(const GhostTrack::Sample* sample) {
    const std::size_t count = sample ? sample->nodes.size() : 0;
    engine::Engine& engine = Owner().GetEngine();
    // The pool only grows: with 3 pieces and a sample of 5 nodes, pieces 3 and 4 are cloned. Piece
    // 0 takes the head's look.
    for (std::size_t i = pieces_.size(); i < count; ++i) {
        const engine::Template* recipe = i == 0 ? headTemplate : nodeTemplate;
        if (!recipe) return;
        engine::SceneObject& piece = engine.Clone(*recipe, &Owner().GetTransform());
        pieces_.push_back(piece.GetRef());
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        engine::SceneObject* piece = pieces_[i].Get();
        if (!piece) continue;
        const bool shown = i < count;
        if (shown) piece->GetTransform().SetPosition(sample->nodes[i]);
        if (piece->ActiveSelf() != shown) piece->SetActive(shown);
    }
}

std::vector<glm::vec3> GhostSnake::Shown() const {
    std::vector<glm::vec3> shown;
    for (const auto& ref : pieces_)
        if (const engine::SceneObject* piece = ref.Get(); piece && piece->ActiveSelf())
            shown.push_back(piece->GetTransform().Position());
    return shown;
}
