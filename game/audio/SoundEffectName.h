#pragma once
#include <cstdint>

// The sound effects callers ask the sound manager for.
enum class SoundEffectName : std::int32_t {
    HIT = 0,
    BUTTON_CLICK = 1,
    COLLECT_COINS = 2,
    COLLECT_FRUIT = 3,
    EAT_FRUIT = 4,
    NEW_HIGH_SCORE = 5,
    SPAWN_BOMB = 6,
};
