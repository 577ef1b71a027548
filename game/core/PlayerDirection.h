#pragma once
#include <cstdint>
#include <string>

// The direction in which the snake's head steps: Right is +X, Up is +Y.
// The arrow buttons and the level data use these same numbers. Count is the
// number of directions and is never a direction itself.
enum class PlayerDirection : std::int32_t {
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    Count = 4,
};

// The value's name as saved keys spell it; a value without a name gives its decimal number.
std::string ToString(PlayerDirection value);
