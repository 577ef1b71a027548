#pragma once
#include <cstdint>
#include <string>

// The difficulty of a game; its value selects the level layout and the leaderboard.
enum class LevelDifficulty : std::int32_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    VeryHard = 3,
};

// The value's name as saved keys spell it; a value without a name gives its decimal number.
std::string ToString(LevelDifficulty value);
