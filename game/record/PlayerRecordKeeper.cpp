/*
 * Turns the game's events into record entries. Commencing resets the fruit count and notes the
 * time, eating adds to the count, and game over packs both with the score, length and board and
 * hands them to the store.
 */
#include "game/record/PlayerRecordKeeper.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/score/ScoreManager.h"

void PlayerRecordKeeper::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameCommencingEvent.AddListener(this, &PlayerRecordKeeper::OnCommencing);
        manager->FruitAteEvent.AddListener(this, &PlayerRecordKeeper::OnFruitAte);
        manager->GameOverEvent.AddListener(this, &PlayerRecordKeeper::OnGameOver);
    }
}

void PlayerRecordKeeper::OnCommencing() {
    playing_ = true;
    fruit_ = 0;
    startTime_ = Owner().GetEngine().GetTime().time;
}

void PlayerRecordKeeper::OnFruitAte(std::int32_t, glm::vec3) {
    if (playing_) ++fruit_;
}

void PlayerRecordKeeper::OnGameOver() {
    // Counts one game over per commencing; a further one would add the same game again.
    if (!playing_) return;
    playing_ = false;
    const GameManager* manager = GameManager::Instance();
    const ScoreManager* score = ScoreManager::Instance();
    // Until Open has made a store, the game is dropped.
    if (!manager || !store_) return;
    PlayerRecord::Game game;
    game.board = ToString(manager->selectedArea) + "." + ToString(manager->selectedDifficulty);
    game.score = score ? score->CurrentScore() : 0;
    game.length = score ? score->SnakeLength() : 0;
    game.fruit = fruit_;
    game.seconds = Owner().GetEngine().GetTime().time - startTime_;
    // Without a DailyGame the date stays empty, which the merge treats as no day known.
    if (const DailyGame* daily = DailyGame::Instance()) {
        game.date = DailyChallenge::DateOf(DailyChallenge::DayAt(daily->Now()));
        if (const auto& challenge = daily->Playing()) game.dailyDate = challenge->date;
    }
    store_->Add(game);
}
