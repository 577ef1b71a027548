/*
 * Spells each state of play as a fixed name; since saved keys use these spellings, changing one
 * would orphan existing entries.
 */
#include "game/core/GameState.h"

std::string ToString(GameState value) {
    switch (value) {
        case GameState::MainMenu: return "MainMenu";
        case GameState::Playing: return "Playing";
        case GameState::Paused: return "Paused";
        case GameState::GameOver: return "GameOver";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
