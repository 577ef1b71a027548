#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Leaderboards.h"
#include "server/RedisClient.h"

// The daily challenge's board of one day in the score store. Every key of a
// day shares the day's hash tag, so a day lives in one hash slot of a cluster,
// and every key expires at the same moment, a set number of days after the
// day is over:
//   "zorbly:{daily:<date>}:lengths"  sorted set, player id -> best length of the day
//   "zorbly:{daily:<date>}:names"    hash, player id -> name
//   "zorbly:{daily:<date>}:replays"  hash, player id -> the replay of that best
//   "zorbly:{daily:<date>}:games"    hash, game fingerprint -> player id
// Calls return false (or nothing) with `error` set when the store fails.
class DailyBoard {
public:
    using Entry = Leaderboards::Entry;

    // `expiresAt`: seconds since 1970 (UTC) when the day's keys go.
    DailyBoard(RedisClient& store, std::string date, std::int64_t expiresAt)
        : store_(store), date_(std::move(date)), expiresAt_(expiresAt) {}

    // As Leaderboards::ClaimGame, for the day.
    bool ClaimGame(const std::string& fingerprint, const std::string& playerId, bool& mine, std::string& error);
    // Keeps the run as the player's best of the day when it is longer than
    // their earlier one (replacing its replay); `kept` says whether it was.
    bool Post(const Leaderboards::Player& player, std::int64_t length, const std::string& replay, bool& kept,
              std::string& error);
    bool Top(int count, std::vector<Entry>& entries, std::string& error);
    // 1 for the best; 0 when not on the board.
    bool RankOf(const std::string& playerId, std::int64_t& rank, std::string& error);
    // The replay of the entry at `rank` (1 for the best); none when there is no such entry.
    std::optional<std::string> ReplayAt(std::int64_t rank, std::string& error);

private:
    std::string Key(const char* part) const { return "zorbly:{daily:" + date_ + "}:" + part; }
    bool Expire(const std::string& key, std::string& error);

    RedisClient& store_;
    std::string date_;
    std::int64_t expiresAt_;
};
