/*
 * Converts between calendar dates and day numbers, derives a day's whole game from its number, and
 * checks a replay against that game. ForDay settles the date, board and seed first and then looks
 * up the layout and start point in the level data, so an early return still gives a game with its
 * defaults. No state is kept between calls. Changing the mixing constants, the salt or the order
 * of the draws gives the same dates other games, and Mismatch would then turn down replays
 * recorded before.
 */
#include "game/daily/DailyChallenge.h"

#include <chrono>
#include <cstdio>

#include "game/levels/LevelBuilderData.h"
#include "game/replay/Replay.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// C++ division cuts towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 86400 gives 0 and becomes -1, the day before 1970-01-01.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The caller makes sure that the range lies within the text. Signs and spaces fail like letters
// do.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<std::int64_t> DailyChallenge::ParseDate(std::string_view text) {
    // The length is tested first, which keeps every index below within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d) || y < 1970) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    // Turns down well-formed dates that no calendar has, such as 2023-02-29 or month 13.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string DailyChallenge::DateOf(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::int64_t DailyChallenge::DayAt(std::int64_t utcSeconds) { return FloorDiv(utcSeconds, kSecondsPerDay); }

std::uint64_t DailyChallenge::Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

DailyChallenge DailyChallenge::ForDay(std::int64_t day, const LevelBuilderNS::LevelBuilderData* data) {
    DailyChallenge game;
    game.day = day;
    game.date = DateOf(day);
    // Stays within 0 to 7 for negative days too, where % would not: day 13 gives 5, Egypt Medium,
    // and day -1 gives 7, Egypt VeryHard.
    const std::int64_t board = day - FloorDiv(day, 8) * 8;
    game.area = board < 4 ? Levels::Village : Levels::Egypt;
    game.difficulty = static_cast<LevelDifficulty>(board % 4);
    const std::uint64_t h1 = Mix(static_cast<std::uint64_t>(day) + kSalt);
    const std::uint64_t h2 = Mix(h1);
    const std::uint64_t h3 = Mix(h2);
    game.seed = static_cast<std::uint32_t>(h3 >> 32);

    const int areaIndex = static_cast<int>(game.area) - 1;
    const int difficulty = static_cast<int>(game.difficulty);
    if (!data || areaIndex >= static_cast<int>(data->Areas.size())) return game;
    const LevelBuilderNS::Area& area = data->Areas[static_cast<std::size_t>(areaIndex)];
    if (difficulty >= static_cast<int>(area.numberOfLevels.size())) return game;
    // The area's layouts lie in one list, easiest difficulty first. With counts of 10, 8 and 6,
    // Hard starts at 18.
    std::int32_t first = 0;
    for (int k = 0; k < difficulty; ++k) first += area.numberOfLevels[static_cast<std::size_t>(k)];
    const std::int32_t count = area.numberOfLevels[static_cast<std::size_t>(difficulty)];
    if (count <= 0) return game;
    const auto index = static_cast<std::int32_t>(h1 % static_cast<std::uint64_t>(count));
    if (first + index >= static_cast<std::int32_t>(area.Levels.size())) return game;
    const LevelBuilderNS::Level& level = area.Levels[static_cast<std::size_t>(first + index)];
    if (level.SpawningPoint.empty()) return game;
    // Set only after every check has passed, so -1 remains on each early return.
    game.layoutIndex = index;
    game.startIndex = static_cast<std::int32_t>(h2 % level.SpawningPoint.size());
    const LevelBuilderNS::SpawningPoint& start = level.SpawningPoint[static_cast<std::size_t>(game.startIndex)];
    game.start = glm::vec3(start.Position.x, start.Position.y, game.start.z);
    game.startDirection = start.Direction;
    return game;
}

std::string DailyChallenge::Board() const { return ToString(area) + "." + ToString(difficulty); }

std::string DailyChallenge::Mismatch(const Replay& replay) const {
    // The checks go from board to seed, and the first difference found is the one reported.
    const std::string replayBoard = ToString(replay.area) + "." + ToString(replay.difficulty);
    if (replayBoard != Board()) return "the replay is of the board " + replayBoard + ", not " + date + "'s " + Board();
    if (replay.layoutArea != area || replay.layoutDifficulty != difficulty || replay.layoutIndex != layoutIndex)
        return "the replay is not of " + date + "'s layout";
    if (replay.start.x != start.x || replay.start.y != start.y || replay.startDirection != startDirection)
        return "the replay does not start where " + date + "'s game starts";
    if (replay.gameSeed != seed) return "the replay's draws are not " + date + "'s";
    return {};
}
