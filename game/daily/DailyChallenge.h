#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"

namespace LevelBuilderNS {
struct LevelBuilderData;
}
struct Replay;

// The day's game: everything that decides it, worked out from the date (UTC)
// and the shipped level data alone, so that every build on every machine
// plays the same game on the same day, with no network.
//
// The day is counted from 1970-01-01 (day 0). The board goes round all eight
// boards, one a day: Village Easy, Medium, Hard, VeryHard, then Egypt in the
// same order (board = day mod 8). The rest comes from a chain of 64-bit
// mixes (SplitMix64, integer arithmetic only) started at the day number:
//   h1 = mix(day + kSalt)  layout = h1 mod (the board's layouts)
//   h2 = mix(h1)           start  = h2 mod (the layout's start points)
//   h3 = mix(h2)           seed   = the high 32 bits of h3
// No standard distribution, hash or locale takes part: those differ between
// standard libraries.
struct DailyChallenge {
    static constexpr std::uint64_t kSalt = 0x5a6f72626c794441ull;

    std::int64_t day = 0;
    // "YYYY-MM-DD".
    std::string date;
    Levels area = Levels::Village;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    // Among the difficulty's layouts; -1 when there is no level data for the board.
    std::int32_t layoutIndex = -1;
    // Among the layout's start points.
    std::int32_t startIndex = 0;
    glm::vec3 start{0.0f, 0.0f, 5.78f};
    PlayerDirection startDirection = PlayerDirection::Up;
    // The seed the game's random draws start from.
    std::uint32_t seed = 0;

    // The day of "YYYY-MM-DD" (a real calendar date from 1970 to 9999), or none.
    static std::optional<std::int64_t> ParseDate(std::string_view text);
    static std::string DateOf(std::int64_t day);
    // The UTC day of a time in seconds since 1970-01-01 00:00 UTC.
    static std::int64_t DayAt(std::int64_t utcSeconds);
    static std::uint64_t Mix(std::uint64_t value);

    // The game of `day`; without level data (null) the board is the one
    // built without level data.
    static DailyChallenge ForDay(std::int64_t day, const LevelBuilderNS::LevelBuilderData* data);

    // Of this game's board, as boards are named ("Village.Easy").
    std::string Board() const;
    // Empty when the replay was played on this game; else what differs, in
    // words a player can read.
    std::string Mismatch(const Replay& replay) const;
};
