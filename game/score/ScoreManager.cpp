/*
 * Follows the game through the manager's events: commencing loads the best score, each fruit adds
 * to the running values, game over settles the best, and the reset starts again. The running
 * values change through their setters, so that displays listening to the events stay in step. Game
 * over must come before the reset, which clears the score that the best is compared with.
 */
#include "game/score/ScoreManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/score/PlayerSettings.h"

namespace {

constexpr std::int32_t kStartSnakeLength = 3;
// Score texts float just above the board, which lies at Z 5.78.
constexpr float kScoreTextZ = 5.0f;
// The score a fruit may add, and the index of its text template.
constexpr std::array<std::pair<std::int32_t, std::size_t>, 5> kTemplateIndexByScore{{
    {5, 0},
    {10, 1},
    {20, 2},
    {50, 3},
    {0, 4},
}};
// Zero shares the lookup table with the fruit scores and leads to index 4, the fifth template.
constexpr std::int32_t kNewBestScoreText = 0;

}  // namespace

void ScoreManager::SetCurrentScore(std::int32_t value) {
    currentScore = value;
    CurrentScoreUpdatedEvent.Raise();
}

void ScoreManager::SetSnakeLength(std::int32_t value) {
    snakeLength = value;
    SnakeLengthUpdatedEvent.Raise();
}

void ScoreManager::SetBestScore(std::int32_t value) {
    bestScore = value;
    BestScoreUpdatedEvent.Raise();
    // Stored under the area and difficulty selected at this moment.
    PlayerSettings::SetBestScore(value);
}

void ScoreManager::OnCreated() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->GameCommencingEvent.AddListener(this, &ScoreManager::OnGameCommence);
    InitScoreManager();
}

void ScoreManager::InitScoreManager() {
    // Going through the setters raises the events, so listeners already present show 0 and 3.
    SetCurrentScore(0);
    SetSnakeLength(kStartSnakeLength);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->GameOverEvent.AddListener(this, &ScoreManager::OnGameOver);
    gm->FruitAteEvent.AddListener(this, &ScoreManager::OnFruitAte);
    gm->ResetEvent.AddListener(this, &ScoreManager::OnReset);
}

// Read at each start, since the selection may have changed since the last game.
void ScoreManager::OnGameCommence() { bestScore = PlayerSettings::GetBestScore(); }

void ScoreManager::OnFruitAte(std::int32_t scoreAddition, glm::vec3 position) {
    SetCurrentScore(currentScore + scoreAddition);
    // With a best of 40 and a score of 35, a fruit worth 10 gives 45 and passes it; reaching
    // exactly 40 does not. bestScore stays unchanged until game over, so without the flag each
    // later fruit would announce a new best again.
    if (bestScore < currentScore && bestScore != 0 && !displayNewHighScore) {
        displayNewHighScore = true;
        ShowScoreText(kNewBestScoreText, position);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundEffect(SoundEffectName::NEW_HIGH_SCORE, 1.0f);
    } else {
        ShowScoreText(scoreAddition, position);
    }
    SetSnakeLength(snakeLength + 1);
}

void ScoreManager::OnGameOver() {
    // An equal score is not a new best, so nothing is raised or written.
    if (currentScore > bestScore) SetBestScore(currentScore);
}

void ScoreManager::OnReset() {
    // Both values must be copied before the setters below overwrite them.
    lastCurrentScore = currentScore;
    lastSnakeLength = snakeLength;
    SetCurrentScore(0);
    SetSnakeLength(kStartSnakeLength);
}

const engine::Template* ScoreManager::ScoringTextResolution(std::int32_t score) const {
    for (const auto& [templateScore, index] : kTemplateIndexByScore)
        if (templateScore == score) return index < scoreTemplates.size() ? scoreTemplates[index] : nullptr;
    return nullptr;
}

void ScoreManager::ShowScoreText(std::int32_t score, const glm::vec3& position) const {
    const engine::Template* text = ScoringTextResolution(score);
    if (!text) {
        engine::Log::Warning(score == kNewBestScoreText
                                 ? std::string("[ScoreManager] No new-best-score text template is set.")
                                 : "[ScoreManager] No score text for a score of " + std::to_string(score) +
                                       "; fruit must be worth 5, 10, 20 or 50.");
        return;
    }
    // The text keeps the fruit's X and Y but takes a fixed Z; the quaternion, with w first, means
    // no rotation.
    Owner().GetEngine().Clone(*text, {position.x, position.y, kScoreTextZ}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
