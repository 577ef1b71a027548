#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The player's record over every game on this computer. Records merge: two
// records of games played apart (in two processes, say) add up to the record
// of all those games, whatever the order.
struct PlayerRecord {
    // One finished game.
    struct Game {
        // "Village.Easy" and the seven others.
        std::string board;
        std::int64_t score = 0;
        std::int64_t length = 0;
        std::int64_t fruit = 0;
        double seconds = 0.0;
        // The day it was played ("YYYY-MM-DD").
        std::string date;
        // The day whose daily challenge it was; empty for a game of the player's choosing.
        std::string dailyDate;
    };

    std::int64_t gamesPlayed = 0;
    double secondsPlayed = 0.0;
    std::int64_t fruitEaten = 0;
    std::int64_t longestSnake = 0;
    // The day of the first game; empty before it.
    std::string firstPlayed;
    // Board -> best score.
    std::map<std::string, std::int64_t> bestScores;
    // Day of the daily challenge -> the longest snake of that day's game.
    std::map<std::string, std::int64_t> dailyBest;

    void Add(const Game& game);
    void Merge(const PlayerRecord& other);
    // The longest run of days in a row with a daily challenge played.
    int LongestDailyRun() const;

    nlohmann::json ToJson() const;
    // Reads what it can of `document`; false with `problem` naming the first
    // field that is not as written here (the readable ones are kept).
    bool FromJson(const nlohmann::json& document, std::string& problem);
    // The record in lines a player reads.
    std::string Describe() const;
};
