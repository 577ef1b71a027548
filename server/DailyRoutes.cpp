/*
 * Serves the daily boards over HTTP: a day's game with its best entries, one entry's replay, and
 * the posting of a run. Each handler checks the date first, then borrows a store connection and
 * works on a DailyBoard built for that day. A post passes further gates, from day, token and rate
 * limits to the replay's game and the verifier, before it reaches the board. Refusals go out as
 * JSON with a reason.
 */
#include "server/DailyRoutes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>

#include "game/daily/DailyChallenge.h"
#include "game/levels/LevelDataLoader.h"
#include "game/replay/ReplayCodec.h"
#include "server/DailyBoard.h"
#include "server/PlayerTokens.h"
#include "server/ServerLog.h"

namespace {

// The parentheses capture the date as matches[1] in the handlers. The pattern checks digits only,
// so 2023-13-40 gets through and is left to ParseDate.
constexpr const char* kDatePattern = R"(/v1/daily/(\d{4}-\d{2}-\d{2}))";

void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& reason) {
    Reply(response, status, {{"accepted", false}, {"reason", reason}});
}

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // Searching backwards from position 0 can match only at the start of the header, so this is a
    // prefix test.
    if (header.rfind(kScheme, 0) != 0) return {};
    std::string token = header.substr(kScheme.size());
    return PlayerTokens::LooksLikeToken(token) ? token : std::string();
}

nlohmann::json EntriesJson(const std::vector<DailyBoard::Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.push_back({{"rank", i + 1}, {"player", entries[i].player}, {"name", entries[i].name},
                        {"length", entries[i].length}});
    return list;
}

nlohmann::json GameJson(const DailyChallenge& game) {
    return {{"area", ToString(game.area)},
            {"difficulty", ToString(game.difficulty)},
            {"board", game.Board()},
            {"layout", game.layoutIndex},
            {"start", {game.start.x, game.start.y}},
            {"direction", ToString(game.startDirection)},
            {"seed", game.seed}};
}

// The whole text has to be one number within min and max: "12x" stops before the end and an empty
// text has no digits, so both fail. `value` may already be overwritten when an out-of-range number
// returns false.
bool ParseNumber(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

std::int64_t SystemClock() {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

// An empty clock falls back to the system's. The pools, metrics and options are kept by reference
// and have to outlive this object.
DailyRoutes::DailyRoutes(RedisPool& store, VerifierPool& verifiers, ServerMetrics& metrics,
                         const ServerOptions& options, Clock clock)
    : store_(store),
      verifiers_(verifiers),
      metrics_(metrics),
      options_(options),
      clock_(clock ? std::move(clock) : Clock(SystemClock)) {
    // A failed load does not stop construction; Post tests levels_ itself and answers 503.
    levels_ = LevelDataLoader::ParseFile(options_.levelData).data;
    if (!levels_) ServerLog::Line("the level data " + options_.levelData + " is not usable; daily posts are refused");
}

std::vector<Route> DailyRoutes::Routes() {
    using Request = httplib::Request;
    using Response = httplib::Response;
    const std::string day = kDatePattern;
    // The handlers capture `this`, so the returned routes must not be called after this object is
    // gone.
    return {
        {"GET", day, "daily", 0, [this](const Request& q, Response& r) { Show(q, r); }},
        {"POST", day + "/scores", "daily-post", ReplayCodec::kMaxBytes,
         [this](const Request& q, Response& r) { Post(q, r); }},
        {"GET", day + R"(/replays/(\d{1,6}))", "daily-replay", 0,
         [this](const Request& q, Response& r) { ShowReplay(q, r); }},
    };
}

DailyRoutes::~DailyRoutes() = default;

// Day numbers count from 1970-01-01, and day + 1 is the midnight that ends the day. With dailyDays
// = 7, day 0 gives (0 + 1 + 7) * 86400 = 691200, seven full days after that midnight.
std::int64_t DailyRoutes::ExpiresAt(std::int64_t day) const { return (day + 1 + options_.dailyDays) * 86400; }

void DailyRoutes::StoreFailed(httplib::Response& response, const std::string& error) {
    metrics_.CountStoreError();
    ServerLog::Line("error: the score store failed: " + error);
    Refuse(response, 503, "the score store is unavailable");
}

void DailyRoutes::Show(const httplib::Request& request, httplib::Response& response) {
    const std::string date = request.matches[1];
    const std::optional<std::int64_t> day = DailyChallenge::ParseDate(date);
    if (!day) return Refuse(response, 404, "there is no day " + date);
    std::int64_t count = options_.topCount;
    if (request.has_param("top") && !ParseNumber(request.get_param_value("top"), 1, 100, count))
        return Refuse(response, 400, "top takes a number from 1 to 100");
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    DailyBoard board(*store.operator->(), date, ExpiresAt(*day));
    std::vector<DailyBoard::Entry> top;
    if (!board.Top(static_cast<int>(count), top, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    nlohmann::json body{{"date", date},
                        {"game", GameJson(DailyChallenge::ForDay(*day, levels_.get()))},
                        {"top", EntriesJson(top)},
                        {"rank", nullptr}};
    // The token is optional here. It only adds the caller's id and rank, and an unknown one still
    // gets the board, with rank null.
    const std::string token = BearerToken(request);
    if (!token.empty()) {
        Leaderboards players(*store.operator->());
        if (auto player = players.FindPlayer(PlayerTokens::Hash(token), error)) {
            std::int64_t rank = 0;
            if (board.RankOf(player->id, rank, error) && rank > 0) body["rank"] = rank;
            body["player"] = player->id;
        }
    }
    Reply(response, 200, body);
}

// Checks that need only the request come before the store is asked, and the store's come before
// the replay is verified, so a post refused early costs little. Nothing is written to the day's
// board until ClaimGame.
void DailyRoutes::Post(const httplib::Request& request, httplib::Response& response) {
    const std::string date = request.matches[1];
    const std::optional<std::int64_t> day = DailyChallenge::ParseDate(date);
    if (!day) return Refuse(response, 404, "there is no day " + date);
    const std::int64_t today = DailyChallenge::DayAt(clock_());
    // When today is day 20000, posts for 19999 to 20001 are taken, which covers players whose
    // local date differs from the UTC one.
    if (*day < today - 1 || *day > today + 1) {
        metrics_.CountRefused("day");
        return Refuse(response, 422, "the board of " + date + " takes no posts: it is " +
                                         DailyChallenge::DateOf(today) + " here, and a day's board takes posts "
                                         "only within a day of it");
    }
    const std::string token = BearerToken(request);
    if (token.empty()) return Refuse(response, 401, "the post carries no player token");
    std::int64_t length = 0;
    // A missing length comes back as empty text and fails the parse. The number is still just the
    // player's claim; the verifier gets it together with the replay.
    if (!ParseNumber(request.get_param_value("length"), 0, 1000000, length))
        return Refuse(response, 400, "the post names no length");
    if (!levels_) return Refuse(response, 503, "the server cannot work out the day's game");

    const std::string tokenHash = PlayerTokens::Hash(token);
    std::optional<Leaderboards::Player> player;
    std::string error;
    {
        // This lease ends with the block, so it is not held while the replay is decoded and
        // verified; a second one is borrowed for the board.
        RedisPool::Lease store = store_.Borrow(error);
        if (!store) return StoreFailed(response, error);
        Leaderboards players(*store.operator->());
        player = players.FindPlayer(tokenHash, error);
        if (!player) {
            // No player and an empty `error` means the token is unknown; a filled one means the
            // store failed. The counters below are told apart the same way.
            if (!error.empty()) {
                store.MarkBroken();
                return StoreFailed(response, error);
            }
            return Refuse(response, 401, "the player token is not known");
        }
        int retryAfter = 0;
        // The player's counter comes first, and && skips the address counter once it refuses, so
        // such a post is not counted against the address.
        const bool allowed =
            players.Count("post:" + tokenHash, options_.postsPerWindow, options_.windowSeconds, retryAfter, error) &&
            players.Count("address:" + request.remote_addr, options_.addressPostsPerWindow, options_.windowSeconds,
                          retryAfter, error);
        if (!allowed) {
            if (!error.empty()) {
                store.MarkBroken();
                return StoreFailed(response, error);
            }
            metrics_.CountRefused("rate");
            response.set_header("Retry-After", std::to_string(retryAfter));
            return Refuse(response, 429, "too many posts; try again in " + std::to_string(retryAfter) + " s");
        }
    }
    const DailyChallenge game = DailyChallenge::ForDay(*day, levels_.get());
    Replay replay;
    if (!ReplayCodec::Decode(request.body, replay, error)) {
        metrics_.CountRefused("malformed");
        return Refuse(response, 422, "the replay is refused: " + error);
    }
    if (const std::string mismatch = game.Mismatch(replay); !mismatch.empty()) {
        metrics_.CountRefused("daily-game");
        ServerLog::Line("refused a daily post of " + player->id + " to " + date + ": " + mismatch);
        return Refuse(response, 422, mismatch);
    }
    const VerifierPool::Result result = verifiers_.Verify(game.Board(), length, request.body);
    // Busy and Failed say nothing about the replay itself, so they answer 503, which invites
    // another try, where a rejected replay gets 422.
    if (result.status == VerifierPool::Status::Busy) {
        metrics_.CountRefused("busy");
        response.set_header("Retry-After", "1");
        return Refuse(response, 503, "the server is busy verifying other posts; try again shortly");
    }
    if (result.status == VerifierPool::Status::Failed) {
        metrics_.CountRefused("verifier");
        return Refuse(response, 503, "the post could not be verified now; try again later");
    }
    metrics_.CountVerification(result.seconds);
    const ScorePostVerifier::Verdict& verdict = result.verdict;
    if (!verdict.accepted) {
        metrics_.CountRefused("daily-replay");
        ServerLog::Line("refused a daily post of " + player->id + " to " + date + ": " + verdict.reason);
        return Refuse(response, 422, verdict.reason.empty() ? "the replay is refused" : verdict.reason);
    }
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    DailyBoard board(*store.operator->(), date, ExpiresAt(*day));
    bool mine = false;
    // The game is claimed under the verifier's fingerprint before the length is posted, so a game
    // claimed by someone else does not reach the board. If a later step fails, the same player can
    // post again, because the claim is already theirs.
    if (!board.ClaimGame(verdict.fingerprint, player->id, mine, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    if (!mine) {
        metrics_.CountRefused("taken");
        return Refuse(response, 422, "this game was posted by another player");
    }
    bool kept = false;
    std::vector<DailyBoard::Entry> top;
    std::int64_t rank = 0;
    // The order matters: top and rank are read after the post, so they take this run into account,
    // and || stops at the first failure.
    if (!board.Post(*player, length, request.body, kept, error) || !board.Top(options_.topCount, top, error) ||
        !board.RankOf(player->id, rank, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    metrics_.CountAccepted();
    ServerLog::Line("accepted daily length " + std::to_string(length) + " of " + player->id + " on " + date);
    // `best` is false when an earlier run of the day was at least as long. The post is still
    // accepted, and `rank` then belongs to that earlier run.
    Reply(response, 200, {{"accepted", true}, {"date", date}, {"length", length}, {"best", kept}, {"rank", rank},
                          {"top", EntriesJson(top)}});
}

void DailyRoutes::ShowReplay(const httplib::Request& request, httplib::Response& response) {
    const std::string date = request.matches[1];
    const std::optional<std::int64_t> day = DailyChallenge::ParseDate(date);
    if (!day) return Refuse(response, 404, "there is no day " + date);
    std::int64_t rank = 0;
    // The route lets through up to six digits, so 0 and 100001 to 999999 are refused here.
    if (!ParseNumber(request.matches[2], 1, 100000, rank)) return Refuse(response, 404, "there is no such entry");
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    DailyBoard board(*store.operator->(), date, ExpiresAt(*day));
    const std::optional<std::string> replay = board.ReplayAt(rank, error);
    if (!replay) {
        // ReplayAt returns nothing in both cases; only `error` tells a failed store from a rank
        // with no entry.
        if (!error.empty()) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
        return Refuse(response, 404, "the board of " + date + " has no entry " + std::to_string(rank));
    }
    response.status = 200;
    response.set_content(*replay, "application/octet-stream");
}
