#pragma once
// A game the autopilot plays, drawn offscreen as a window draws it: each
// frame redrawn where it changed.
#include <memory>

#include <glm/vec2.hpp>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"

struct PlayedGame {
    std::unique_ptr<PlatformRig> rig;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;
    Autopilot pilot;
    // Whether the autopilot steers; without it the snake runs straight on.
    bool steered = true;

    explicit PlayedGame(glm::ivec2 size);
    // The same on a platform of the caller's (a real window, say).
    explicit PlayedGame(std::unique_ptr<PlatformRig> platform);
    // One frame of play: the autopilot steers, the game steps and draws,
    // the window swaps.
    void Frame();
    // A new game in the Village at Easy when the last one is over, played
    // until the loading window has gone from over the board.
    void StartAgainIfOver();

private:
    void Start();
};
