#pragma once
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/replay/GhostTrack.h"

// The ghost of a race: another game's snake drawn faint on the board,
// following its track in step with the game being played (both on scaled
// game time from their commencing, so a pause holds the ghost too). The
// ghost's pieces carry no colliders: nothing meets it. It shows from the
// game's commencing to its game over or the ghost's own end, and races
// again in every game until the track is taken away.
class GhostSnake final : public engine::Behaviour {
public:
    // Editor-set: the looks of the ghost's head and of its other nodes.
    const engine::Template* headTemplate = nullptr;
    const engine::Template* nodeTemplate = nullptr;

    // The track the next games race; null ends the racing.
    void Race(std::shared_ptr<const GhostTrack> track);
    bool Racing() const { return track_ != nullptr; }
    // The nodes shown now (head first); none while the ghost is away.
    std::vector<glm::vec3> Shown() const;

    void OnCreated() override;
    void OnFrame() override;

private:
    void OnCommencing();
    void OnGameOver();
    void Show(const GhostTrack::Sample* sample);

    std::shared_ptr<const GhostTrack> track_;
    bool running_ = false;
    double start_ = 0.0;
    std::vector<engine::Ref<engine::SceneObject>> pieces_;
};
