/*
 * Keeps the score boards, players and request counts in Redis through one RedisClient, with no
 * other state between calls. A call builds its key, sends one or a few commands in turn and checks
 * the replies with Failed. Post packs a length and an order number into one sorted-set score, and
 * Top unpacks it with LengthOf. The commands of one call are no transaction, so their order
 * decides what stays behind when a later one fails.
 */
#include "server/Leaderboards.h"

#include <hiredis.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr std::array<const char*, 2> kAreas{"Village", "Egypt"};
constexpr std::array<const char*, 4> kDifficulties{"Easy", "Medium", "Hard", "VeryHard"};

std::string LengthsKey(const std::string& board) { return "zorbly:{board:" + board + "}:lengths"; }
std::string NamesKey(const std::string& board) { return "zorbly:{board:" + board + "}:names"; }
std::string GamesKey(const std::string& board) { return "zorbly:{board:" + board + "}:games"; }
std::string PlayerKey(const std::string& tokenHash) { return "zorbly:{player:" + tokenHash + "}"; }
std::string OrderKey(const std::string& board) { return "zorbly:{board:" + board + "}:order"; }
std::string PostsKey(const std::string& board) { return "zorbly:{board:" + board + "}:posts"; }
std::string RateKey(const std::string& who) { return "zorbly:{rate:" + who + "}"; }

// Room below the length for the order number. A double holds whole numbers exactly up to 2^53, so
// packed scores are exact for lengths below 2^21, or 2097152.
constexpr double kOrderSpan = 4294967296.0;

// Undoes the packing of Post: 47244640254 divided by 2^32 is just under 11, so the floor gives
// length 10. A plain score such as 250 is below kOrderSpan and comes back unchanged.
std::int64_t LengthOf(const std::string& score) {
    const double value = std::strtod(score.c_str(), nullptr);
    return static_cast<std::int64_t>(value >= kOrderSpan ? std::floor(value / kOrderSpan) : value);
}

// With a null reply RedisClient has already written the error, so only an error reply adds its
// text here. A nil reply is no failure; the caller interprets it.
bool Failed(const RedisReply& reply, std::string& error) {
    if (!reply) return true;
    if (reply.IsError()) {
        error = "the score store refused a command: " + reply.Text();
        return true;
    }
    return false;
}
}  // namespace

bool Leaderboards::IsBoard(const std::string& board) {
    for (const char* area : kAreas)
        for (const char* difficulty : kDifficulties)
            if (board == BoardOf(area, difficulty)) return true;
    return false;
}

std::vector<std::string> Leaderboards::Boards() {
    std::vector<std::string> boards;
    for (const char* area : kAreas)
        for (const char* difficulty : kDifficulties) boards.push_back(BoardOf(area, difficulty));
    return boards;
}

std::string Leaderboards::BoardOf(const std::string& area, const std::string& difficulty) {
    return area + "." + difficulty;
}

bool Leaderboards::AddPlayer(const std::string& tokenHash, const Player& player, std::string& error) {
    const std::string key = PlayerKey(tokenHash);
    return !Failed(store_.Command({"HSET", key, "id", player.id, "name", player.name}, key, error), error);
}

std::optional<Leaderboards::Player> Leaderboards::FindPlayer(const std::string& tokenHash, std::string& error) {
    const std::string key = PlayerKey(tokenHash);
    const RedisReply reply = store_.Command({"HMGET", key, "id", "name"}, key, error);
    // HMGET on a missing key still answers two nil elements, so an unknown token passes the size
    // test and is caught by the empty id below.
    if (Failed(reply, error) || reply.Size() != 2) return std::nullopt;
    Player player{RedisReply::TextOf(reply.Element(0)), RedisReply::TextOf(reply.Element(1))};
    if (player.id.empty()) return std::nullopt;
    return player;
}

// The first INCR creates the key at 1 and starts the expiry, which later requests do not extend.
// With a limit of 3 the fourth request gets false, until the key expires and counting restarts at
// 1.
bool Leaderboards::Count(const std::string& who, int limit, int windowSeconds, int& retryAfter, std::string& error) {
    const std::string key = RateKey(who);
    const RedisReply count = store_.Command({"INCR", key}, key, error);
    if (Failed(count, error)) return false;
    if (count.Integer() == 1) store_.Command({"EXPIRE", key, std::to_string(windowSeconds)}, key, error);
    if (count.Integer() <= limit) return true;
    const RedisReply ttl = store_.Command({"TTL", key}, key, error);
    retryAfter = ttl && ttl.Integer() > 0 ? static_cast<int>(ttl.Integer()) : windowSeconds;
    // A window that lost its expiry (a crash between the two commands) must not block the token for ever.
    if (ttl && ttl.Integer() == -1) store_.Command({"EXPIRE", key, std::to_string(windowSeconds)}, key, error);
    // False with an empty error means over the limit and false with a text means the store failed,
    // so text left by EXPIRE or TTL is dropped.
    error.clear();
    return false;
}

bool Leaderboards::ClaimGame(const std::string& board, const std::string& fingerprint, const std::string& playerId,
                             bool& mine, std::string& error) {
    const std::string key = GamesKey(board);
    // HSETNX tests and writes in one step, so of two players posting one game at once only one
    // gets 1. A 0 can also be the owner posting again, which the HGET below finds out.
    const RedisReply claimed = store_.Command({"HSETNX", key, fingerprint, playerId}, key, error);
    if (Failed(claimed, error)) return false;
    if (claimed.Integer() == 1) {
        mine = true;
        return true;
    }
    const RedisReply owner = store_.Command({"HGET", key, fingerprint}, key, error);
    if (Failed(owner, error)) return false;
    mine = owner.Text() == playerId;
    return true;
}

bool Leaderboards::PosterOf(const std::string& board, const std::string& fileHash, std::string& player,
                            std::string& error) {
    const std::string key = PostsKey(board);
    const RedisReply reply = store_.Command({"HGET", key, fileHash}, key, error);
    if (Failed(reply, error)) return false;
    player = reply.Text();
    return true;
}

bool Leaderboards::RememberFile(const std::string& board, const std::string& fileHash, const std::string& playerId,
                                std::string& error) {
    const std::string key = PostsKey(board);
    return !Failed(store_.Command({"HSETNX", key, fileHash, playerId}, key, error), error);
}

bool Leaderboards::Post(const std::string& board, const Player& player, std::int64_t length, std::string& error) {
    const std::string lengths = LengthsKey(board);
    const std::string orderKey = OrderKey(board);
    const RedisReply order = store_.Command({"INCR", orderKey}, orderKey, error);
    if (Failed(order, error)) return false;
    // Length 10 with order 1 gives 10 * 2^32 + 4294967294 = 47244640254 and with order 2 one less,
    // so the earlier entry ranks higher. Length 11 begins at 47244640256, above both.
    const double score =
        static_cast<double>(length) * kOrderSpan + (kOrderSpan - 1.0 - static_cast<double>(order.Integer()));
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", score);
    if (Failed(store_.Command({"ZADD", lengths, "GT", text, player.id}, lengths, error), error)) return false;
    // The name is written even when GT kept the old score, so a changed name still reaches the
    // board.
    const std::string names = NamesKey(board);
    return !Failed(store_.Command({"HSET", names, player.id, player.name}, names, error), error);
}

bool Leaderboards::Top(const std::string& board, int count, std::vector<Entry>& entries, std::string& error) {
    entries.clear();
    const std::string lengths = LengthsKey(board);
    // The end index is inclusive: a count of 10 asks for 0 to 9. The count must be at least 1,
    // since Redis reads an end of -1 as the last entry.
    const RedisReply top =
        store_.Command({"ZREVRANGE", lengths, "0", std::to_string(count - 1), "WITHSCORES"}, lengths, error);
    if (Failed(top, error)) return false;
    // HMGET without a field is an error in Redis, so an empty board ends here.
    if (top.Size() == 0) return true;
    std::vector<std::string> ask{"HMGET", NamesKey(board)};
    // Players and scores alternate in the reply, so three entries arrive as six elements. Asking
    // for the names in the same order lets name i belong to entry i.
    for (std::size_t i = 0; i + 1 < top.Size(); i += 2) {
        const std::string score = RedisReply::TextOf(top.Element(i + 1));
        entries.push_back({RedisReply::TextOf(top.Element(i)), {}, LengthOf(score)});
        ask.push_back(entries.back().player);
    }
    const RedisReply names = store_.Command(ask, ask[1], error);
    if (Failed(names, error)) return false;
    for (std::size_t i = 0; i < entries.size() && i < names.Size(); ++i)
        entries[i].name = RedisReply::TextOf(names.Element(i));
    return true;
}

bool Leaderboards::RankOf(const std::string& board, const std::string& playerId, std::int64_t& rank,
                          std::string& error) {
    const std::string lengths = LengthsKey(board);
    const RedisReply reply = store_.Command({"ZREVRANK", lengths, playerId}, lengths, error);
    if (Failed(reply, error)) return false;
    // ZREVRANK counts from 0 and answers nil for an absent player, so adding 1 leaves 0 free to
    // mean not on the board.
    rank = reply.IsInteger() ? reply.Integer() + 1 : 0;
    return true;
}

bool Leaderboards::Remove(const std::string& board, const std::string& playerId, bool& removed, std::string& error) {
    const std::string lengths = LengthsKey(board);
    const RedisReply reply = store_.Command({"ZREM", lengths, playerId}, lengths, error);
    if (Failed(reply, error)) return false;
    removed = reply.Integer() > 0;
    // Runs even when there was no entry, which clears a name left by an earlier failed HDEL. The
    // player's game claims and file hashes stay.
    const std::string names = NamesKey(board);
    return !Failed(store_.Command({"HDEL", names, playerId}, names, error), error);
}
