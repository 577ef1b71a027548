#pragma once
#include "engine/core/Behaviour.h"

// Sits on the sound toggle widgets: each user toggle calls one of these,
// which forward it to the sound manager.
class SoundControls : public engine::Behaviour {
public:
    // Switching music on starts the menu music at once, except at game over,
    // where the game over window stays silent until the next game.
    void ToggleMusic();
    void ToggleSoundEffect();
};
