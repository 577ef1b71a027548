#pragma once
#include <array>
#include <string>

#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"

class ServiceConfig;

// The identifiers of the game's eight leaderboards, one per area and
// difficulty. Their values come from the services configuration, set once at
// start-up (Configure) before any behaviour reads them; empty until then.
class GPGSIds {
public:
    GPGSIds() = delete;

    static inline std::string leaderboard_top_easy_heroes__village;
    static inline std::string leaderboard_top_medium_heroes__village;
    static inline std::string leaderboard_top_hard_heroes__village;
    static inline std::string leaderboard_top_very_hard_heroes__village;
    static inline std::string leaderboard_top_easy_heroes__egypt;
    static inline std::string leaderboard_top_medium_heroes__egypt;
    static inline std::string leaderboard_top_hard_heroes__egypt;
    static inline std::string leaderboard_top_very_hard_heroes__egypt;

    // One board: the constant's name, its area and difficulty, and its value.
    struct Board {
        const char* name;
        Levels area;
        LevelDifficulty difficulty;
        const std::string* id;
    };
    // The eight boards, Village then Egypt, each from Easy to VeryHard.
    static const std::array<Board, 8>& All();

    static void Configure(const ServiceConfig& config);
};
