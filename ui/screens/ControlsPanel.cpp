/*
 * Arrow presses go to the player input carried in the panel's properties, restart and home to the
 * game manager, while a per-frame look at the game state decides whether those two buttons show.
 */
#include "ui/screens/ControlsPanel.h"

#include "engine/base/Log.h"
#include "game/core/GameManager.h"

void ControlsPanel::OnArrow(std::int32_t dir) {
    const ControlsPanelProperties* props = Properties().get();
    ::PlayerInput* input = props ? props->PlayerInput.Get() : nullptr;
    if (!input) {
        engine::Log::Info("PlayerInput is null");
        return;
    }
    input->OnMobileArrowButton(dir);
}

void ControlsPanel::OnRestart() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState == GameState::Playing) return;
    manager->RestartFromPause();
}

void ControlsPanel::OnHome() {
    if (GameManager* manager = GameManager::Instance()) manager->HomeFromPause();
}

void ControlsPanel::OnFrame() {
    GameManager* manager = GameManager::Instance();
    const bool paused = manager && manager->gameState == GameState::Paused;
    // SetActive is called only on a change of state; without a manager both buttons are hidden.
    for (engine::SceneObject* button : {restartButton.Get(), homeButton.Get()})
        if (button && button->ActiveSelf() != paused) button->SetActive(paused);
}
