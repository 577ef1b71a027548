/*
 * Keeps one day's board in Redis: a sorted set of lengths, with hashes for names, replays and
 * claimed games beside it. Post writes these one command at a time, and Top, RankOf and ReplayAt
 * read them back by position in descending length. The writers set the expiry after a write,
 * because a key that the write has just created has none yet.
 */
#include "server/DailyBoard.h"

#include <cstdlib>

namespace {
// Without a reply, `error` stays as the command call left it; only a reply that is itself an error
// is worded here.
bool Failed(const RedisReply& reply, std::string& error) {
    if (!reply) return true;
    if (reply.IsError()) {
        error = "the score store refused a command: " + reply.Text();
        return true;
    }
    return false;
}
}  // namespace

bool DailyBoard::Expire(const std::string& key, std::string& error) {
    // The moment is absolute, so setting it again on a later write does not lengthen the key's
    // life.
    return !Failed(store_.Command({"EXPIREAT", key, std::to_string(expiresAt_)}, key, error), error);
}

bool DailyBoard::ClaimGame(const std::string& fingerprint, const std::string& playerId, bool& mine,
                           std::string& error) {
    const std::string key = Key("games");
    const RedisReply claimed = store_.Command({"HSETNX", key, fingerprint, playerId}, key, error);
    if (Failed(claimed, error) || !Expire(key, error)) return false;
    if (claimed.Integer() == 1) {
        mine = true;
        return true;
    }
    // The field was already there. The same player claiming again still gets mine = true, which
    // lets a post be retried.
    const RedisReply owner = store_.Command({"HGET", key, fingerprint}, key, error);
    if (Failed(owner, error)) return false;
    mine = owner.Text() == playerId;
    return true;
}

bool DailyBoard::Post(const Leaderboards::Player& player, std::int64_t length, const std::string& replay, bool& kept,
                      std::string& error) {
    const std::string lengths = Key("lengths");
    // CH counts a raised score as a change, so the reply says whether this run is now the player's best.
    const RedisReply changed =
        store_.Command({"ZADD", lengths, "GT", "CH", std::to_string(length), player.id}, lengths, error);
    if (Failed(changed, error) || !Expire(lengths, error)) return false;
    // A first entry or a longer run gives 1; an equal or shorter one gives 0, and the stored
    // replay is then left alone.
    kept = changed.Integer() > 0;
    const std::string names = Key("names");
    if (Failed(store_.Command({"HSET", names, player.id, player.name}, names, error), error) || !Expire(names, error))
        return false;
    if (!kept) return true;
    const std::string replays = Key("replays");
    return !Failed(store_.Command({"HSET", replays, player.id, replay}, replays, error), error) &&
           Expire(replays, error);
}

bool DailyBoard::Top(int count, std::vector<Entry>& entries, std::string& error) {
    entries.clear();
    const std::string lengths = Key("lengths");
    const RedisReply top =
        store_.Command({"ZREVRANGE", lengths, "0", std::to_string(count - 1), "WITHSCORES"}, lengths, error);
    if (Failed(top, error)) return false;
    // HMGET needs at least one field, so an empty board stops here.
    if (top.Size() == 0) return true;
    std::vector<std::string> ask{"HMGET", Key("names")};
    // Players and scores alternate in the reply. Names are asked for in the same order, so name i
    // below belongs to entry i.
    for (std::size_t i = 0; i + 1 < top.Size(); i += 2) {
        const std::string score = RedisReply::TextOf(top.Element(i + 1));
        entries.push_back({RedisReply::TextOf(top.Element(i)), {}, std::strtoll(score.c_str(), nullptr, 10)});
        ask.push_back(entries.back().player);
    }
    const RedisReply names = store_.Command(ask, ask[1], error);
    if (Failed(names, error)) return false;
    for (std::size_t i = 0; i < entries.size() && i < names.Size(); ++i)
        entries[i].name = RedisReply::TextOf(names.Element(i));
    return true;
}

bool DailyBoard::RankOf(const std::string& playerId, std::int64_t& rank, std::string& error) {
    const std::string lengths = Key("lengths");
    const RedisReply reply = store_.Command({"ZREVRANK", lengths, playerId}, lengths, error);
    if (Failed(reply, error)) return false;
    // Redis counts ranks from 0 and answers null for an absent player: the best becomes 1, an
    // absent one 0.
    rank = reply.IsInteger() ? reply.Integer() + 1 : 0;
    return true;
}

std::optional<std::string> DailyBoard::ReplayAt(std::int64_t rank, std::string& error) {
    if (rank < 1) return std::nullopt;
    const std::string lengths = Key("lengths");
    const std::string at = std::to_string(rank - 1);
    const RedisReply entry = store_.Command({"ZREVRANGE", lengths, at, at}, lengths, error);
    // An empty `error` tells the caller that the rank is past the end, not that the store failed.
    if (Failed(entry, error) || entry.Size() == 0) return std::nullopt;
    const std::string replays = Key("replays");
    const RedisReply replay = store_.Command({"HGET", replays, RedisReply::TextOf(entry.Element(0))}, replays, error);
    if (Failed(replay, error) || replay.IsNull()) return std::nullopt;
    return replay.Text();
}
