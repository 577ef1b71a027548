#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Template.h"

// The game's templates, as an editor would author them: the grown body node,
// fruit, bomb, hit effect, the ghost's pieces, the five floating score texts and the obstacles of
// both areas. Made once and kept for the whole run.
class GameTemplates {
public:
    static const GameTemplates& Get();

    const engine::Template& Node() const { return *node_; }
    const engine::Template& FruitItem() const { return *fruit_; }
    const engine::Template& BombItem() const { return *bomb_; }
    const engine::Template& HitEffect() const { return *hitEffect_; }
    // The faint head and node of a race's ghost: looks only, nothing to meet.
    const engine::Template& GhostHead() const { return *ghostHead_; }
    const engine::Template& GhostNode() const { return *ghostNode_; }
    // 0: +5, 1: +10, 2: +20, 3: +50, 4: the new-best-score text.
    const engine::Template& ScoreText(std::size_t index) const { return *scoreTexts_.at(index); }
    // An obstacle by its level-data key ("Fence", "House", ... "Column"), or null.
    const engine::Template* Obstacle(const std::string& key) const;

private:
    GameTemplates();
    std::unique_ptr<engine::Template> node_, fruit_, bomb_, hitEffect_, ghostHead_, ghostNode_;
    std::array<std::unique_ptr<engine::Template>, 5> scoreTexts_;
    std::map<std::string, std::unique_ptr<engine::Template>> obstacles_;
};
