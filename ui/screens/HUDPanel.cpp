/*
 * Shows one game's numbers and switches between pausing and resuming it. Whenever its properties
 * are set, the panel returns to a fresh game's look, and the first time it also subscribes to the
 * score manager; from then on the listeners fetch each new value and write it. The isPaused flag
 * and the two buttons change together in OnPropertiesSet and OnPause.
 */
#include "ui/screens/HUDPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/score/ScoreManager.h"

namespace {

void Write(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

void HUDPanel::OnPropertiesSet() {
    APanelController::OnPropertiesSet();
    ScoreManager* score = ScoreManager::Instance();
    // The flag keeps a later showing from adding the listeners again. It is set only when a score
    // manager exists, so without one the next showing tries again.
    if (!init && score) {
        init = true;
        score->CurrentScoreUpdatedEvent.AddListener(this, &HUDPanel::OnCurrentScoreUpdated);
        score->SnakeLengthUpdatedEvent.AddListener(this, &HUDPanel::OnSnakeLengthUpdated);
        score->BestScoreUpdatedEvent.AddListener(this, &HUDPanel::OnBestScoreUpdated);
    }
    Write(bestScoreText, score ? score->BestScore() : 0);
    // Score and length start from fixed texts, not from the manager's values; their events
    // overwrite them.
    if (engine::Text* text = currentScoreText.Get()) text->SetText("0");
    if (engine::Text* text = lengthText.Get()) text->SetText("3");
    ShowPauseButton(true);
    // Each game is shown from its start, running: a game left while paused
    // (a restart from the paused state) must not leave the next one paused.
    isPaused = false;
}

void HUDPanel::ShowPauseButton(bool pause) {
    if (engine::SceneObject* button = pausePlayButtons[0].Get()) button->SetActive(pause);
    if (engine::SceneObject* button = pausePlayButtons[1].Get()) button->SetActive(!pause);
}

void HUDPanel::OnPause() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The panel's own flag picks the branch, not the manager's state.
    if (!isPaused) {
        ShowPauseButton(false);
        manager->PauseGame();
        isPaused = true;
    } else {
        ShowPauseButton(true);
        manager->UnpauseGame();
        isPaused = false;
    }
}

void HUDPanel::OnCurrentScoreUpdated() {
    if (ScoreManager* score = ScoreManager::Instance()) Write(currentScoreText, score->CurrentScore());
}

void HUDPanel::OnSnakeLengthUpdated() {
    if (ScoreManager* score = ScoreManager::Instance()) Write(lengthText, score->SnakeLength());
}

void HUDPanel::OnBestScoreUpdated() {
    if (ScoreManager* score = ScoreManager::Instance()) Write(bestScoreText, score->BestScore());
}

engine::SceneObject* HUDPanel::FieldObject(std::string_view name) const {
    if (name == "currentScoreText" && currentScoreText) return &currentScoreText->Owner();
    if (name == "bestScoreText" && bestScoreText) return &bestScoreText->Owner();
    if (name == "lengthText" && lengthText) return &lengthText->Owner();
    // Get() already gives null for an unset reference.
    if (name == "pauseButton") return pausePlayButtons[0].Get();
    if (name == "resumeButton") return pausePlayButtons[1].Get();
    return nullptr;
}
