#pragma once
#include <iosfwd>

#include "game/core/GameState.h"

// Says on the console when a game begins, pauses, resumes and ends, each line
// written at once, so that someone at the terminal, or a script timing the
// windowed game, knows what the window is showing.
class PlayLog {
public:
    explicit PlayLog(std::ostream& out) : out_(out) {}

    // After each pass of the loop, with the game's state then.
    void See(GameState state);

private:
    std::ostream& out_;
    GameState last_ = GameState::MainMenu;
};
