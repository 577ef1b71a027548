#pragma once
#include <cstdint>
#include <string>

// The state of play. Every gameplay action is gated on Playing.
enum class GameState : std::int32_t {
    MainMenu = 0,
    Playing = 1,
    Paused = 2,
    GameOver = 3,
};

// The value's name as saved keys spell it; a value without a name gives its decimal number.
std::string ToString(GameState value);
