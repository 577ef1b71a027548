/*
 * Counts the current game's fruit and bombs from two sources: manager events for fruit and the end
 * of the game, and a scan of the pickups parent after each frame for bombs. BeginGame resets the
 * per-game record and takes the log mark that OnGameOver searches from, so it has to run before
 * the game it is to describe. The session's fruit total runs on across games.
 */
#include "app/autoplay/GameRecorder.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/items/Bomb.h"
#include "game/replay/GameOverCause.h"

void GameRecorder::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->FruitAteEvent.AddListener(this, &GameRecorder::OnFruitAte);
        manager->GameOverEvent.AddListener(this, &GameRecorder::OnGameOver);
    }
}

void GameRecorder::BeginGame() {
    game_ = Game{};
    game_.startTime = Owner().GetEngine().GetTime().time;
    liveBombs_.clear();
    logMark_ = GameOverCauseFinder::LogMark();
}

void GameRecorder::OnFruitAte(std::int32_t, glm::vec3) {
    ++game_.fruits;
    ++totalFruits_;
}

void GameRecorder::OnAfterFrame() {
    engine::SceneObject* pickups = pickups_.Get();
    if (!pickups || !pickups->ActiveInHierarchy()) {
        pickups = Owner().GetEngine().FindWithTag(Tags::pickupsParent);
        pickups_ = pickups ? pickups->GetRef() : engine::Ref<engine::SceneObject>();
    }
    if (!pickups) return;
    for (engine::Transform* child : pickups->GetTransform().Children()) {
        engine::SceneObject& item = child->Owner();
        // Bombs already counted are not looked at again.
        if (!item.ActiveInHierarchy() || liveBombs_.count(item.Id())) continue;
        if (item.GetComponent<Bomb>()) {
            // The id is remembered so that a bomb lying there for 300 frames adds one to the
            // count, not 300.
            liveBombs_.insert(item.Id());
            ++game_.bombs;
        }
    }
    // A bomb given back leaves the pickups parent; forget it so its next placement counts.
    std::set<std::uint32_t> still;
    // Inactive children are kept here too, so a known bomb hidden under the parent is not counted
    // again when it reappears.
    for (engine::Transform* child : pickups->GetTransform().Children())
        if (liveBombs_.count(child->Owner().Id())) still.insert(child->Owner().Id());
    liveBombs_.swap(still);
}

void GameRecorder::OnGameOver() {
    // A repeated event must not overwrite the first end time and cause.
    if (game_.over) return;
    game_.over = true;
    game_.endTime = Owner().GetEngine().GetTime().time;
    game_.death = ToString(GameOverCauseFinder::Find(logMark_));
}
