#include "game/core/GameManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Tweening.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GamePreferences.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameOverWindowProp.h"
#include "game/core/Tags.h"
#include "game/score/ScoreManager.h"
#include "services/ScreenShotter.h"

namespace {

// The plays counter's value once the player has gone to the store to rate the game.
constexpr std::int32_t kRatedPlaysCount = -5;

constexpr float kShakeDuration = 0.2f;
constexpr float kShakeStrength = 0.9f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;
constexpr float kShakeStagger = 0.1f;

}  // namespace

GameManager::GameManager() : selectedArea(Levels::Village), showAdCounter(2) {}

void GameManager::OnCreated() {
    GameOverEvent.AddListener(this, &GameManager::OnGameOver);
    GameCommencingEvent.AddListener(this, &GameManager::OnGameCommencing);
}

void GameManager::OnGameCommencing() { BeforeCommencingEvent.Raise(); }

// The first step of the game-over routine; the screens, music and capture
// that follow belong to the game flow.
void GameManager::OnGameOver() {
    gameState = GameState::GameOver;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
        sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
    }
    if (ScreenShotter* shotter = Shotter.Get()) {
        shotter->CaptureGameArea();
        return;
    }
    // Without a shotter nothing would ever reset the board: go on without a
    // capture, at the end of the frame as a capture would.
    engine::Log::Error("[GameManager] No screen shotter is set; the game over goes on without a capture.");
    StartRoutine(ResetWithoutCapture());
}

engine::Routine GameManager::ResetWithoutCapture() {
    co_await engine::EndOfFrame{};
    AfterTakingScreenShot(std::string(), nullptr);
}

void GameManager::AfterTakingScreenShot(const std::string& dest, std::shared_ptr<CapturedTexture> text2d) {
    screenShotPath = dest;
    ScoreManager* score = ScoreManager::Instance();
    const std::int32_t current = score ? score->CurrentScore() : 0;
    const std::int32_t best = score ? score->BestScore() : 0;
    const std::int32_t length = score ? score->SnakeLength() : 0;
    GameOverWindowProp = std::make_shared<::GameOverWindowProp>(std::move(text2d), current, best, length);
    ResetGame();
}

void GameManager::PauseGame() {
    gameState = GameState::Paused;
    Owner().GetEngine().SetTimeScale(0.0f);
}

void GameManager::UnpauseGame() {
    gameState = GameState::Playing;
    Owner().GetEngine().SetTimeScale(1.0f);
}

void GameManager::ResetGame() {
    ResetEvent.Raise();
    if (engine::SceneObject* snake = player.Get()) snake->SetActive(false);
}

void GameManager::IncreaseNumberOfPlays() {
    engine::PreferenceStore& preferences = GamePreferences::Store();
    const std::int32_t plays = preferences.GetInt(Tags::PLAYS_COUNT_PREF, 0);
    // A counter at the largest value (only a hand-edited file holds one) stays there.
    if (plays == kRatedPlaysCount || plays == std::numeric_limits<std::int32_t>::max()) return;
    preferences.SetInt(Tags::PLAYS_COUNT_PREF, plays + 1);
}

void GameManager::SnakeEatingEffect() {
    engine::SceneObject* snake = player.Get();
    if (!snake) return;
    const engine::Transform& root = snake->GetTransform();
    // Each node's shake starts 0.1 s after the one before it (summed, not multiplied).
    float delay = 0.0f;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (engine::Transform* visual = root.GetChild(i)->GetChild(0))
            engine::tweening::ShakeScale(*visual, kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
                .SetDelay(delay);
        delay += kShakeStagger;
    }
}
