#pragma once
#include <cstdint>
#include <string>

#include "game/replay/Replay.h"

// One run of a day's board, fetched to be watched or raced.
struct DailyRun {
    // The player's name as the board shows it.
    std::string name;
    std::int64_t length = 0;
    std::int64_t rank = 0;
    Replay replay;
};
