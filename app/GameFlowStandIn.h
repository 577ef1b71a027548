#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"

// Plays one game at a time the way the title window and the game flow will,
// without any screens: it starts the menu music once, loads or keeps the
// area's level scene, has the level built and the snake placed, commences the
// game, and after a game over stops the music, plays the hit and resets the
// board once the frame has been drawn. It lives on an object of the main
// scene; the game-flow screens replace it.
class GameFlowStandIn final : public engine::Behaviour {
public:
    void OnCreated() override;

    // Starts a game in the area (loading its scene when another, or none, is
    // loaded); ignored while a game is being played or started.
    void StartGame(Levels area);
    bool IsStarting() const { return starting_; }
    // Games commenced since start-up.
    int GamesCommenced() const { return gamesCommenced_; }

private:
    engine::Routine LoadAndCommence(Levels area);
    engine::Routine ResetAfterDrawing();
    void OnLevelLoaded(glm::vec3 position, PlayerDirection direction);
    void OnGameOver();

    bool starting_ = false;
    bool menuMusicStarted_ = false;
    int gamesCommenced_ = 0;
};
