/*
 * Listens to the game manager's events and to the end of each frame to build one replay per game.
 * Commencement clears the record and captures the starting state, each later frame appends its
 * timing and inputs, game over fills in the result, and the reset tries to save the replay and
 * tells the listeners. The flags recording_, commenceFrame_, over_ and unsaved_ carry a game
 * through these stages, and the later handlers return early when called out of turn.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/TrajectoryHash.h"
#include "game/score/ScoreManager.h"
#include "game/snake/PlayerController.h"
#include "game/snake/PlayerInput.h"

namespace {
// Room for about ten minutes of play at 60 frames a second before the stream grows.
constexpr std::size_t kReservedFrameBytes = 64 * 1024;
}

void ReplayRecorder::OnCreated() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->BeforeCommencingEvent.AddListener(this, &ReplayRecorder::OnBeforeCommencing);
        manager->ArrowPressedEvent.AddListener(this, &ReplayRecorder::OnArrowPressed);
        manager->GameOverEvent.AddListener(this, &ReplayRecorder::OnGameOver);
        manager->ResetEvent.AddListener(this, &ReplayRecorder::OnReset);
    }
}

void ReplayRecorder::OnBeforeCommencing() {
    engine::Engine& engine = Owner().GetEngine();
    GameManager* manager = GameManager::Instance();
    replay_.frames.clear();
    replay_.frames.reserve(kReservedFrameBytes);
    replay_.frameCount = 0;
    replay_.result = ReplayResult{};
    replay_.result.trajectory = TrajectoryHash::kStart;
    replay_.area = manager->selectedArea;
    replay_.difficulty = manager->selectedDifficulty;
    if (const LevelBuilder* builder = engine.FindActiveBehaviour<LevelBuilder>()) {
        replay_.layoutArea = builder->BuiltLevel;
        replay_.layoutDifficulty = builder->BuiltLevelDifficulty;
        replay_.layoutIndex = builder->BuiltLevelIndex;
    }
    // Stays -1 when there is no snake or no PlayerInput. Otherwise it takes a press left waiting
    // from before this game, which no recorded frame would hold.
    replay_.pendingPress = -1;
    replay_.afterReset = false;
    if (engine::SceneObject* snake = manager->player.Get()) {
        replay_.afterReset = !snake->ActiveSelf();
        if (const auto* controller = snake->GetComponent<PlayerController>()) {
            replay_.start = controller->InitialPosition();
            replay_.startDirection = controller->InitialDirection();
            replay_.stepTimer = controller->StepTimer();
            replay_.stepDue = controller->StepDue();
        }
        if (const auto* input = snake->GetComponent<PlayerInput>()) replay_.pendingPress = input->PendingPress();
    }
    replay_.sessionSeed = sessionSeed_;
    // The fresh seed has to be drawn before Seed restarts the generator. With a seed set through
    // SetGameSeed, nothing is drawn here.
    replay_.gameSeed = gameSeed_ ? *gameSeed_ : engine.GetRandom().Bits();
    engine.GetRandom().Seed(replay_.gameSeed);
    replay_.clock = engine.SaveClock();
    replay_.commenceFrameTime = engine.GetTime().unscaledDeltaTime;
    lastTime_ = 0.0f;
    lastScale_ = 1.0f;
    inputCount_ = 0;
    recording_ = true;
    // The commencement's own frame is not recorded: OnAfterFrame only takes its state and clears
    // this flag, and until then OnArrowPressed ignores presses.
    commenceFrame_ = true;
    over_ = false;
    logMark_ = GameOverCauseFinder::LogMark();
}

void ReplayRecorder::OnArrowPressed(std::int32_t direction) {
    // Anything outside 0 to 2 is stored as 3, matching how PlayerInput reads it: both 7 and -1
    // become 3.
    if (recording_ && !commenceFrame_) AddInput(static_cast<ReplayInput>(direction >= 0 && direction <= 2 ? direction : 3));
}

void ReplayRecorder::AddInput(ReplayInput input) {
    // Inputs beyond the limit for one frame are dropped, which keeps the index inside the array.
    if (inputCount_ < Replay::kMaxInputsPerFrame) inputs_[static_cast<std::size_t>(inputCount_++)] = input;
}

void ReplayRecorder::OnAfterFrame() {
    if (!recording_) return;
    const GameManager* manager = GameManager::Instance();
    const GameState state = manager ? manager->gameState : GameState::GameOver;
    if (commenceFrame_) {
        commenceFrame_ = false;
        lastState_ = state;
        return;
    }
    // Pauses are found by comparing the states at the ends of two frames, so they come after the
    // frame's arrow presses, and a pause undone within the same frame leaves no trace.
    if (lastState_ == GameState::Playing && state == GameState::Paused) AddInput(ReplayInput::Pause);
    if (lastState_ == GameState::Paused && state == GameState::Playing) AddInput(ReplayInput::Unpause);
    lastState_ = state;
    const engine::Time& time = Owner().GetEngine().GetTime();
    // A scaled 0.008 s over an unscaled 0.016 s gives 0.5. A frame of zero length keeps the last
    // scale, which avoids dividing by zero.
    const float scale = time.unscaledDeltaTime > 0.0f ? time.deltaTime / time.unscaledDeltaTime : lastScale_;
    replay_.AddFrame(time.unscaledDeltaTime, scale, inputs_.data(), inputCount_, lastTime_, lastScale_);
    inputCount_ = 0;
    replay_.result.trajectory = TrajectoryHash::Add(replay_.result.trajectory, Owner().GetEngine());
    // The frame in which the game ended is still added and hashed before recording stops; only
    // from here on can OnReset save the replay.
    if (over_) {
        recording_ = false;
        unsaved_ = true;
    }
}

void ReplayRecorder::OnGameOver() {
    if (!recording_ || over_) return;
    over_ = true;
    if (const ScoreManager* score = ScoreManager::Instance()) {
        // Taken now because the score manager's reset starts again from 0 and 3.
        replay_.result.score = score->CurrentScore();
        replay_.result.length = score->SnakeLength();
    }
    replay_.result.cause = GameOverCauseFinder::Find(logMark_);
    replay_.result.endTime = Owner().GetEngine().GetTime().time;
}

void ReplayRecorder::OnReset() {
    if (!unsaved_) return;
    // Cleared first, so another reset before the next finished game neither saves nor notifies
    // again.
    unsaved_ = false;
    std::string path;
    const GameManager* manager = GameManager::Instance();
    if (manager && !manager->ScreenShotPath().empty()) {
        const std::filesystem::path target = ReplayFile::ForScreenshot(manager->ScreenShotPath());
        const std::string failure = ReplayFile::Save(target, replay_);
        if (failure.empty())
            path = target.string();
        else {
            ++failedSaves_;
            engine::Log::Error("[ReplayRecorder] " + failure);
        }
    }
    for (const Finished& finished : finished_) finished(replay_, path);
}
