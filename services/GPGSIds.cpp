/*
 * Ties each leaderboard's name to its area, its difficulty and the static string that holds its
 * identifier. ServiceConfig::Parse walks All() to learn which names a configuration must contain,
 * and ServiceConfig::Install then calls Configure to copy the values into the strings. A new board
 * needs a static string, a table entry and a line in Configure, all under the same name, and a
 * larger array size.
 */
#include "services/GPGSIds.h"

#include "services/ServiceConfig.h"

const std::array<GPGSIds::Board, 8>& GPGSIds::All() {
    // The entries hold the addresses of the strings, not copies. The table can therefore be built
    // before Configure runs, as happens when the first configuration is parsed, and still shows
    // the values set later.
    static const std::array<Board, 8> boards = {{
        {"leaderboard_top_easy_heroes__village", Levels::Village, LevelDifficulty::Easy,
         &leaderboard_top_easy_heroes__village},
        {"leaderboard_top_medium_heroes__village", Levels::Village, LevelDifficulty::Medium,
         &leaderboard_top_medium_heroes__village},
        {"leaderboard_top_hard_heroes__village", Levels::Village, LevelDifficulty::Hard,
         &leaderboard_top_hard_heroes__village},
        {"leaderboard_top_very_hard_heroes__village", Levels::Village, LevelDifficulty::VeryHard,
         &leaderboard_top_very_hard_heroes__village},
        {"leaderboard_top_easy_heroes__egypt", Levels::Egypt, LevelDifficulty::Easy, &leaderboard_top_easy_heroes__egypt},
        {"leaderboard_top_medium_heroes__egypt", Levels::Egypt, LevelDifficulty::Medium,
         &leaderboard_top_medium_heroes__egypt},
        {"leaderboard_top_hard_heroes__egypt", Levels::Egypt, LevelDifficulty::Hard, &leaderboard_top_hard_heroes__egypt},
        {"leaderboard_top_very_hard_heroes__egypt", Levels::Egypt, LevelDifficulty::VeryHard,
         &leaderboard_top_very_hard_heroes__egypt},
    }};
    return boards;
}

void GPGSIds::Configure(const ServiceConfig& config) {
    // A name absent from the map gives an empty string, so a default ServiceConfig clears
    // identifiers left by an earlier one.
    const auto value = [&](const char* name) {
        const auto found = config.leaderboards.find(name);
        return found != config.leaderboards.end() ? found->second : std::string();
    };
    leaderboard_top_easy_heroes__village = value("leaderboard_top_easy_heroes__village");
    leaderboard_top_medium_heroes__village = value("leaderboard_top_medium_heroes__village");
    leaderboard_top_hard_heroes__village = value("leaderboard_top_hard_heroes__village");
    leaderboard_top_very_hard_heroes__village = value("leaderboard_top_very_hard_heroes__village");
    leaderboard_top_easy_heroes__egypt = value("leaderboard_top_easy_heroes__egypt");
    leaderboard_top_medium_heroes__egypt = value("leaderboard_top_medium_heroes__egypt");
    leaderboard_top_hard_heroes__egypt = value("leaderboard_top_hard_heroes__egypt");
    leaderboard_top_very_hard_heroes__egypt = value("leaderboard_top_very_hard_heroes__egypt");
}
