#pragma once
#include <cstdint>
#include <string>

// An area of the game. Its value is also the number of its level scene;
// Main means only the main scene is loaded.
enum class Levels : std::int32_t {
    Main = 0,
    Village = 1,
    Egypt = 2,
};

// The value's name as saved keys spell it; a value without a name gives its decimal number.
std::string ToString(Levels value);
