#pragma once
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"

class ScreenPresser;

// Plays the menus for the autopilot, as a player would: from the title
// window through the area and level selection into a game, and from the
// game over window straight back in with restart, or home and through the
// menus when the next game is in another area or difficulty. It puts the
// rate-us question off and closes adverts. Every press is a tap through the
// pointer path, made only once input is no longer blocked.
class MenuPilot {
public:
    explicit MenuPilot(ScreenPresser& presser) : presser_(presser) {}

    // The area and difficulty of the next game; `daily`: the day's game, on
    // that board, from the daily challenge's window.
    void Aim(Levels area, LevelDifficulty difficulty, bool daily = false) {
        area_ = area;
        difficulty_ = difficulty;
        daily_ = daily;
    }
    // One frame: presses the next button on the way, if one is due.
    void Drive();

private:
    bool Press(const char* target, const char* argument = "");

    ScreenPresser& presser_;
    Levels area_ = Levels::Village;
    LevelDifficulty difficulty_ = LevelDifficulty::Easy;
    bool daily_ = false;
};
