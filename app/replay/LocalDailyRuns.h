#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyRun.h"

// The player's own runs of a day's game, from the replays kept in the data
// directory (every finished game leaves one), longest first, at most
// `count`, under the player's name: what a computer with no leaderboard
// server watches and races. A replay that cannot be read is left out with a
// warning in the log; one of any other game is left out.
std::vector<DailyRun> LocalDailyRuns(const std::filesystem::path& dataDirectory, const DailyChallenge& game,
                                     const std::string& player, std::size_t count);
