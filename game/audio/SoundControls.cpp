/*
 * Passes toggle presses to the sound manager and drops them when there is none; without a game
 * manager, music may start at once.
 */
#include "game/audio/SoundControls.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"

void SoundControls::ToggleMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    const GameManager* gm = GameManager::Instance();
    sound->ToggleMuteMusic(!gm || gm->gameState != GameState::GameOver);
}

void SoundControls::ToggleSoundEffect() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMuteSoundEffects();
}
