#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"

// Starts one game at a time the way the title window and the game flow will,
// without any screens: it starts the menu music once, loads or keeps the
// area's level scene, has the level built and the snake placed, and
// commences the game. The game over (music, hit, capture, reset) is the game
// manager's own. It lives on an object of the main scene; the game-flow
// screens replace it.
class GameFlowStandIn final : public engine::Behaviour {
public:
    // Starts a game in the area (loading its scene when another, or none, is
    // loaded); ignored while a game is being played or started.
    void StartGame(Levels area);
    bool IsStarting() const { return starting_; }
    // Games commenced since start-up.
    int GamesCommenced() const { return gamesCommenced_; }

private:
    engine::Routine LoadAndCommence(Levels area);
    void OnLevelLoaded(glm::vec3 position, PlayerDirection direction);

    bool starting_ = false;
    bool menuMusicStarted_ = false;
    int gamesCommenced_ = 0;
};
