/*
 * Maps difficulties to fixed text with a switch that has no default; an unnamed value falls past
 * it, so 7 becomes "7".
 */
#include "game/core/LevelDifficulty.h"

std::string ToString(LevelDifficulty value) {
    switch (value) {
        case LevelDifficulty::Easy: return "Easy";
        case LevelDifficulty::Medium: return "Medium";
        case LevelDifficulty::Hard: return "Hard";
        case LevelDifficulty::VeryHard: return "VeryHard";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
