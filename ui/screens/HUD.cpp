/*
 * Keeps two score labels current and fires the slide animations. OnFirstFrame finds the animator,
 * hashes the trigger names and subscribes to the score manager; the listeners carry no value, so
 * they read it back from the manager.
 */
#include "ui/screens/HUD.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/score/ScoreManager.h"

void HUD::OnFirstFrame() {
    if (auto* animator = Owner().GetComponent<engine::Animator>()) anim = animator->RefAs<engine::Animator>();
    slideInHash = engine::Animator::StringToHash("SlideIn");
    slideOutHash = engine::Animator::StringToHash("SlideOut");
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->CurrentScoreUpdatedEvent.AddListener(this, &HUD::OnCurrentScoreUpdated);
        score->BestScoreUpdatedEvent.AddListener(this, &HUD::OnBestScoreUpdated);
        // Fills the label at once, as the listener otherwise runs only when the event is raised.
        OnBestScoreUpdated();
    }
}

void HUD::OnCurrentScoreUpdated() {
    ScoreManager* score = ScoreManager::Instance();
    if (engine::Text* text = currentScoreText.Get(); text && score) text->SetText(std::to_string(score->CurrentScore()));
}

void HUD::OnBestScoreUpdated() {
    ScoreManager* score = ScoreManager::Instance();
    if (engine::Text* text = bestScoreText.Get(); text && score) text->SetText(std::to_string(score->BestScore()));
}

void HUD::OnPause() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState != GameState::Playing) return;
    engine::Engine& engine = Owner().GetEngine();
    // A scale other than exactly 1 goes back to 1, so 0.5 becomes 1 and not 0.
    engine.SetTimeScale(engine.TimeScale() == 1.0f ? 0.0f : 1.0f);
}

void HUD::SlideIn() {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(slideInHash);
}

void HUD::SlideOut() {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(slideOutHash);
}
