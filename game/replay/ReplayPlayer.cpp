/*
 * Feeds a recorded game into a live session and gathers its outcome as a ReplayResult, which can
 * be compared with the recorded one. Prepare() must come before the game commences; the commencing
 * event then restores the start state, and each frame runs through BeginFrame(), ApplyInputs() and
 * OnAfterFrame() until the game over event fills in the result. commenced_ and over_ are never
 * cleared, so one player plays one game.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/replay/TrajectoryHash.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"

void ReplayPlayer::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->BeforeCommencingEvent.AddListener(this, &ReplayPlayer::OnBeforeCommencing);
        manager->GameOverEvent.AddListener(this, &ReplayPlayer::OnGameOver);
    }
}

void ReplayPlayer::Prepare(const Replay& replay) {
    replay_ = &replay;
    reader_.emplace(replay);
    if (GameManager* manager = GameManager::Instance()) {
        manager->selectedArea = replay.area;
        manager->selectedDifficulty = replay.difficulty;
    }
    if (LevelBuilder* builder = Owner().GetEngine().FindActiveBehaviour<LevelBuilder>()) {
        builder->TestLevel = true;
        builder->TestedLevel = replay.layoutArea;
        builder->TestedLevelDifficulty = replay.layoutDifficulty;
        builder->TestedLevelIndex = replay.layoutIndex;
        // The board built without level data has no layout to name.
        if (replay.layoutIndex < 0) builder->LevelBuilderData.reset();
    }
}

void ReplayPlayer::OnBeforeCommencing() {
    // A later commencing in the same session must not seed the draws or set the clocks again.
    if (!replay_ || commenced_) return;
    engine::Engine& engine = Owner().GetEngine();
    engine.GetRandom().Seed(replay_->gameSeed);
    engine.RestoreClock(replay_->clock);
    GameManager* manager = GameManager::Instance();
    if (engine::SceneObject* snake = manager ? manager->player.Get() : nullptr) {
        // Commencement activates the snake again, as after the recorded game's reset.
        if (replay_->afterReset) snake->SetActive(false);
        if (auto* controller = snake->GetComponent<PlayerController>()) {
            controller->SetSnakeInitialPosAndDir(replay_->start, replay_->startDirection);
            controller->SetStepTimer(replay_->stepTimer, replay_->stepDue);
        }
        if (auto* input = snake->GetComponent<PlayerInput>(); input && replay_->pendingPress >= 0)
            input->OnMobileArrowButton(replay_->pendingPress);
    }
    commenced_ = true;
    result_ = ReplayResult{};
    result_.trajectory = TrajectoryHash::kStart;
    logMark_ = GameOverCauseFinder::LogMark();
}

float ReplayPlayer::BeginFrame() {
    haveFrame_ = reader_ && reader_->Next(frame_);
    // Decode() refuses negative frame times, so a negative value can only mean the end.
    if (!haveFrame_) return -1.0f;
    Owner().GetEngine().SetTimeScale(frame_.timeScale);
    // Decided before the frame runs, so the frame in which the game ends is still hashed although
    // over_ is set by then; the ones after it are not.
    hashing_ = commenced_ && !over_;
    return frame_.frameTime;
}

void ReplayPlayer::ApplyInputs() {
    if (!haveFrame_) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    PlayerInput* input = manager->player ? manager->player->GetComponent<PlayerInput>() : nullptr;
    for (int i = 0; i < frame_.inputCount; ++i) {
        // Values 0 to 3 are directions and go on as arrow button numbers; only the two pause
        // inputs go to the manager.
        const auto kind = static_cast<ReplayInput>(frame_.inputs[i]);
        if (kind == ReplayInput::Pause)
            manager->PauseGame();
        else if (kind == ReplayInput::Unpause)
            manager->UnpauseGame();
        else if (input)
            input->OnMobileArrowButton(static_cast<std::int32_t>(kind));
    }
}

void ReplayPlayer::OnAfterFrame() {
    if (!hashing_) return;
    // Cleared so that a frame the engine runs without BeginFrame() adds nothing to the hash.
    hashing_ = false;
    result_.trajectory = TrajectoryHash::Add(result_.trajectory, Owner().GetEngine());
}

void ReplayPlayer::OnGameOver() {
    if (!commenced_ || over_) return;
    over_ = true;
    // BeginFrame() has already taken the current frame, so it counts: a game over during the tenth
    // frame gives 10.
    overAtFrame_ = reader_ ? reader_->FramesRead() : 0;
    if (const ScoreManager* score = ScoreManager::Instance()) {
        result_.score = score->CurrentScore();
        result_.length = score->SnakeLength();
    }
    result_.cause = GameOverCauseFinder::Find(logMark_);
    result_.endTime = Owner().GetEngine().GetTime().time;
}
