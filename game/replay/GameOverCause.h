#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What ended a game: the head met a wall, an obstacle, the body or a bomb.
enum class GameOverCause : std::uint8_t { Wall, Obstacle, Body, Bomb };

std::string ToString(GameOverCause cause);
std::optional<GameOverCause> ParseGameOverCause(std::string_view name);

// Tells what ended the game from the contact lines logged since `logMark`
// (a count of all lines the session's capturing log was given) and, when
// none names a body node or a bomb, from where the head stands: past the
// playground's border is a wall, anything else an obstacle.
class GameOverCauseFinder {
public:
    // The number of lines logged so far, those the log no longer keeps
    // included; 0 when the log is not captured.
    static std::size_t LogMark();
    static GameOverCause Find(std::size_t logMark);
};
