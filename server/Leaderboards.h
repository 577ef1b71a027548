#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/RedisClient.h"

// The boards in the score store. Every key of one board shares the board's
// hash tag, so a board lives in one hash slot of a cluster:
//   "zorbly:{board:<Area>.<Difficulty>}:lengths"  sorted set, player id -> best length and order
//   "zorbly:{board:<Area>.<Difficulty>}:order"    counter of entries made, for ties
//   "zorbly:{board:<Area>.<Difficulty>}:names"    hash, player id -> name
//   "zorbly:{board:<Area>.<Difficulty>}:games"    hash, game fingerprint -> player id
//   "zorbly:{board:<Area>.<Difficulty>}:posts"    hash, SHA-256 of an accepted file -> player id
// A board's score is length * 2^32 + (2^32 - 1 - order): the longer first,
// and of two as long the one that got there first. A score below 2^32 is a
// plain length, as boards kept before ties were ordered.
// A player is kept under the SHA-256 of their token, never the token itself:
//   "zorbly:{player:<token hash>}"                hash: id, name
//   "zorbly:{rate:<who>}"                         requests in the current window, where <who>
//                                                 is "post:<token hash>", "address:<address>"
//                                                 or "sign-up:<address>"
// Calls return false (or nothing) with `error` set when the store fails.
class Leaderboards {
public:
    struct Player {
        std::string id;
        std::string name;
    };
    struct Entry {
        std::string player;
        std::string name;
        std::int64_t length = 0;
    };

    explicit Leaderboards(RedisClient& store) : store_(store) {}

    // "Village.Easy" and the seven others.
    static bool IsBoard(const std::string& board);
    static std::vector<std::string> Boards();
    static std::string BoardOf(const std::string& area, const std::string& difficulty);

    bool AddPlayer(const std::string& tokenHash, const Player& player, std::string& error);
    std::optional<Player> FindPlayer(const std::string& tokenHash, std::string& error);
    // Counts a request in the window of `who`; false when over `limit`, with
    // the seconds left of the window in `retryAfter`.
    bool Count(const std::string& who, int limit, int windowSeconds, int& retryAfter, std::string& error);
    // Gives a game to the first player who posts it; false in `mine` when
    // another player posted it first.
    bool ClaimGame(const std::string& board, const std::string& fingerprint, const std::string& playerId, bool& mine,
                   std::string& error);
    // The player who had this very file accepted on the board, or empty.
    bool PosterOf(const std::string& board, const std::string& fileHash, std::string& player, std::string& error);
    bool RememberFile(const std::string& board, const std::string& fileHash, const std::string& playerId,
                      std::string& error);
    // Keeps the player's best length on the board (ZADD GT); a length only
    // as long as the best kept stays behind it.
    bool Post(const std::string& board, const Player& player, std::int64_t length, std::string& error);
    bool Top(const std::string& board, int count, std::vector<Entry>& entries, std::string& error);
    // The player's rank on the board, 1 for the best; 0 when not on it.
    bool RankOf(const std::string& board, const std::string& playerId, std::int64_t& rank, std::string& error);
    // Takes a player's entry off a board; `removed` says whether there was one.
    bool Remove(const std::string& board, const std::string& playerId, bool& removed, std::string& error);

private:
    RedisClient& store_;
};
