/*
 * Plays the day's challenge through the ordinary game flow. Play arms the level builder and the
 * replay recorder with the challenge before it starts the game; OnCommencing notes that play has
 * begun, and OnAfterFrame disarms both once the player is back at the main menu. A set playing_
 * means that the day's game is armed. Separately, Fetch gets the day's best runs through a
 * callback and keeps them until TakeRequest collects them.
 */
#include "game/daily/DailyGame.h"

#include "engine/base/Log.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/replay/GhostSnake.h"
#include "game/replay/ReplayRecorder.h"

std::int64_t DailyGame::Today() const { return chosenDay ? *chosenDay : DailyChallenge::DayAt(Now()); }

std::int64_t DailyGame::SecondsToNext() const {
    const std::int64_t now = Now();
    // Runs from 86400 at midnight UTC down to 1 in the day's last second. It follows the clock
    // even when chosenDay is set.
    return (DailyChallenge::DayAt(now) + 1) * 86400 - now;
}

DailyChallenge DailyGame::Challenge() const {
    const LevelBuilder* builder = Owner().GetEngine().FindActiveBehaviour<LevelBuilder>();
    return DailyChallenge::ForDay(Today(), builder ? builder->LevelBuilderData.get() : nullptr);
}

void DailyGame::OnCreated() {
    if (GameManager* manager = GameManager::Instance())
        manager->GameCommencingEvent.AddListener(this, &DailyGame::OnCommencing);
}

bool DailyGame::Play() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    if (manager->gameState == GameState::Playing || manager->gameState == GameState::Paused) {
        engine::Log::Warning("[DailyGame] A game is running; the day's game waits until it is over.");
        return false;
    }
    // Arming comes first because it fills playing_, which the next lines read, and sets up the
    // builder before StartGame loads the level.
    Arm(Challenge());
    manager->selectedArea = playing_->area;
    manager->selectedDifficulty = playing_->difficulty;
    // The day's layout is built only by a fresh load of its level scene.
    if (manager->activeLevel != Levels::Main) {
        engine::Log::Warning("[DailyGame] A level is still loaded; the day's game starts from the menus only.");
        Disarm();
        return false;
    }
    manager->StartGame(static_cast<std::int32_t>(playing_->area));
    return true;
}

bool DailyGame::PlayRace(std::shared_ptr<const GhostTrack> ghost) {
    GhostSnake* snake = Owner().GetEngine().FindActiveBehaviour<GhostSnake>();
    // The ghost is handed over before the start and withdrawn if Play refuses, since Play's first
    // refusals return without calling Disarm.
    if (snake) snake->Race(std::move(ghost));
    if (Play()) return true;
    if (snake) snake->Race(nullptr);
    return false;
}

// True means only that a fetch has begun; the outcome comes through `told`, where an empty text
// means that the runs are ready.
bool DailyGame::Fetch(Request request, Told told) {
    if (!fetchRuns) {
        if (told) told("There are no runs to fetch: no score server is set and no runs are kept here");
        return false;
    }
    if (fetching_) {
        if (told) told("Fetching the day's best runs...");
        return false;
    }
    // Set before the call, so that a fetchRuns that answers at once can still clear it.
    fetching_ = true;
    const std::string date = Challenge().date;
    if (told) told("Fetching the day's best runs...");
    // The answer may come after this object is gone, so the callback holds a Ref and tests it
    // rather than capturing `this`.
    engine::Ref<DailyGame> self = RefAs<DailyGame>();
    fetchRuns(date, [self, request, told, date](std::vector<DailyRun> runs, const std::string& problem) {
        DailyGame* daily = self.Get();
        if (!daily) return;
        daily->fetching_ = false;
        if (runs.empty()) {
            if (told)
                told(problem.empty() ? "Nobody has played the challenge of " + date + " yet"
                                     : "Cannot fetch the day's runs: " + problem);
            return;
        }
        daily->runs_ = std::move(runs);
        daily->ready_ = request;
        if (told) told("");
    });
    return true;
}

// Hands over a finished request once; a second call gives None. With None the caller's `runs` is
// left as it was.
DailyGame::Request DailyGame::TakeRequest(std::vector<DailyRun>& runs) {
    const Request request = ready_;
    if (request != Request::None) runs = std::move(runs_);
    ready_ = Request::None;
    runs_.clear();
    return request;
}

void DailyGame::Arm(const DailyChallenge& challenge) {
    playing_ = challenge;
    commenced_ = false;
    engine::Engine& engine = Owner().GetEngine();
    if (LevelBuilder* builder = engine.FindActiveBehaviour<LevelBuilder>()) {
        builder->TestLevel = true;
        builder->TestedLevel = challenge.area;
        builder->TestedLevelDifficulty = challenge.difficulty;
        // A challenge without level data has layout -1, which the builder is given as 0.
        builder->TestedLevelIndex = challenge.layoutIndex < 0 ? 0 : challenge.layoutIndex;
        builder->TestedStartIndex = challenge.startIndex;
    }
    if (ReplayRecorder* recorder = engine.FindActiveBehaviour<ReplayRecorder>()) recorder->SetGameSeed(challenge.seed);
}

// Also serves when the start is refused after arming. TestedLevel, its difficulty and its index
// keep their last values.
void DailyGame::Disarm() {
    playing_.reset();
    commenced_ = false;
    engine::Engine& engine = Owner().GetEngine();
    if (GhostSnake* ghost = engine.FindActiveBehaviour<GhostSnake>()) ghost->Race(nullptr);
    if (LevelBuilder* builder = engine.FindActiveBehaviour<LevelBuilder>()) {
        builder->TestLevel = false;
        builder->TestedStartIndex = -1;
    }
    if (ReplayRecorder* recorder = engine.FindActiveBehaviour<ReplayRecorder>()) recorder->SetGameSeed(std::nullopt);
}

// Runs for every game that commences, so ordinary games are filtered out by playing_.
void DailyGame::OnCommencing() {
    if (playing_) commenced_ = true;
}

// Waiting for commenced_ matters because the state can still be MainMenu while the level loads;
// without it the game would be disarmed before it began. Game over does not disarm, so another
// round keeps the day's settings.
void DailyGame::OnAfterFrame() {
    // Home from the day's game: the next game is one of the player's choosing.
    if (!playing_ || !commenced_) return;
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->gameState == GameState::MainMenu) Disarm();
}
