/*
 * Answers the HTTP requests for players and boards. The constructor builds one table of routes,
 * installs each in the HTTP server and hooks in the timing, logging and counting around them; Bind
 * must succeed before Serve. A posted score passes the checks that need no store, then the player
 * lookup and rate counts, then the verifier pool, and only then is its game claimed and written to
 * the board. Handlers borrow a store connection for a short stretch, and most store failures mark
 * it broken and end in a 503.
 */
#include "server/ScoresServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>

#include "game/replay/ReplayCodec.h"
#include "server/SlowClientGuard.h"
#include "server/Leaderboards.h"
#include "server/PlayerTokens.h"
#include "server/ServerLog.h"

namespace {

// Counted in characters, not bytes. Register's refusal text spells the number out as well, so
// change both together.
constexpr std::size_t kMaxNameLength = 24;
constexpr std::size_t kMaxJsonBody = 4096;
constexpr const char* kReplayType = "application/octet-stream";
// Given to both the guard and the HTTP server, so that the two agree on how long an idle
// connection may stay open.
constexpr std::chrono::seconds kKeepAlive{5};

// What the thread serving a request knows of it, for its access line.
struct Served {
    std::chrono::steady_clock::time_point start;
    // Stays "other" until an installed route puts its name here, so paths that match no route
    // share one metrics label.
    std::string route;
    // False until the pre-routing hook has run; the logger then has no start time to measure from.
    bool started = false;
};
// The hooks and the handler of a request run on one thread, one request after another, so this
// needs no lock.
thread_local Served served;

std::vector<RedisPool::Seed> Seeds(const ServerOptions& options) {
    std::vector<RedisPool::Seed> seeds;
    for (const ServerOptions::Address& address : options.redis) seeds.push_back({address.host, address.port});
    return seeds;
}

VerifierPool::Options VerifierOptions(const ServerOptions& options) {
    VerifierPool::Options pool;
    pool.program = options.workerProgram;
    pool.levelData = options.levelData;
    pool.workers = options.workers;
    pool.budget = std::chrono::milliseconds(options.verifyBudgetMs);
    pool.maxQueue = static_cast<std::size_t>(options.verifyQueue);
    return pool;
}

// dump() throws on a string that is not valid UTF-8, so text put into a body has to be valid
// UTF-8.
void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& reason) {
    Reply(response, status, {{"accepted", false}, {"reason", reason}});
}

// The wait is in seconds and goes out twice: in the header for programs and in the reason for
// people.
void TooMany(httplib::Response& response, int retryAfter, const std::string& what) {
    response.set_header("Retry-After", std::to_string(retryAfter));
    Refuse(response, 429, "too many " + what + "; try again in " + std::to_string(retryAfter) + " s");
}

bool ValidName(const std::string& name) {
    // The parsed request is valid UTF-8 already; count its characters, refuse control characters.
    std::size_t characters = 0;
    // Set by the first byte that is not a space, so an empty name and one made only of spaces are
    // both refused.
    bool shown = false;
    for (char c : name) {
        // Where char is signed, the byte 0xC3 would be -61 and fail the control character test
        // below, which would refuse accented names.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. For the bytes 0xC3
        // 0xA9, the first masks to 0xC0 and counts, the second masks to 0x80 and does not: one
        // character.
        if ((byte & 0xc0) != 0x80) ++characters;
        shown = shown || byte != ' ';
    }
    return shown && characters <= kMaxNameLength;
}

// The token of "Authorization: Bearer <token>", or empty.
std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // it is case-sensitive.
    if (header.rfind(kScheme, 0) != 0) return {};
    std::string token = header.substr(kScheme.size());
    // A token of the wrong shape counts as none: a post is refused without asking the store, and a
    // board is shown as to a caller without a token.
    return PlayerTokens::LooksLikeToken(token) ? token : std::string();
}

// Ranks come from the position in the list, so the entries must start at the board's first place
// and be in order.
nlohmann::json EntriesJson(const std::vector<Leaderboards::Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.push_back({{"rank", i + 1}, {"player", entries[i].player}, {"name", entries[i].name},
                        {"length", entries[i].length}});
    return list;
}

// The word a refusal is counted under.
std::string RefusalKind(const std::string& reason) {
    // Fragments of the verifier's reasons, tried from the top; the first one found decides. A
    // reason holding both "of the board" and "layout" is counted as "board". A reworded reason
    // that matches no fragment falls to "other", and the fixed words keep the number of metrics
    // labels small.
    static const std::vector<std::pair<const char*, const char*>> kinds = {
        {"the replay is refused", "malformed"}, {"of the board", "board"},        {"posted length", "length"},
        {"layout", "layout"},                   {"start point", "layout"},        {"clock", "clock"},
        {"more frames", "frames"},              {"takes longer", "budget"},       {"does not play out", "mismatch"},
    };
    for (const auto& [text, kind] : kinds)
        if (reason.find(text) != std::string::npos) return kind;
    return "other";
}

// Who had a file accepted, and with what length.
std::string FileRecord(const std::string& playerId, std::int64_t length) {
    // PostScore both stores this text and compares against it, so a change of format makes files
    // remembered earlier no longer match. Player "p1" with length 42 gives "p1 42".
    return playerId + " " + std::to_string(length);
}

}  // namespace

// Members are built in the order the header declares them: options_ comes first because the others
// read it, and daily_ follows the store, verifiers and metrics it is given. The parameter has been
// moved from, so the code here reads options_.
ScoresServer::ScoresServer(ServerOptions options)
    : options_(std::move(options)),
      http_(std::make_unique<httplib::Server>()),
      guard_(std::make_unique<SlowClientGuard>(std::chrono::seconds(options_.requestSeconds), kKeepAlive,
                                               options_.connectionsPerAddress)),
      store_(Seeds(options_), RedisClient::Login{options_.redisPassword, options_.redisDatabase}),
      verifiers_(VerifierOptions(options_)),
      daily_(store_, verifiers_, metrics_, options_) {
    const int threads = options_.threads;
    // The HTTP server takes ownership of the pool this returns. A post waiting for its verdict
    // keeps its thread, so the thread count also limits how many posts can wait at once.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_timeout(kKeepAlive.count());
    // These limits apply to a single wait on the socket, not to the request as a whole.
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    routes_ = Routes();
    // The HTTP server has one body limit for all routes, so it must be the largest of them;
    // Install's reader enforces each route's own smaller limit.
    std::size_t largest = 0;
    for (const Route& route : routes_) {
        largest = std::max(largest, route.maxBody);
        Install(route);
    }
    http_->set_payload_max_length(largest);
    http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        served = {std::chrono::steady_clock::now(), "other", true};
        // A body is read by its route; a request without one has arrived whole.
        if (request.method != "POST") guard_->Handling(request.remote_addr, request.remote_port);
        // Unhandled lets the server go on to match the request against the routes.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        // A request that was answered before the pre-routing hook ran still reaches the logger,
        // and is logged with "-" in place of a time.
        const std::string route = served.started ? served.route : "other";
        // snprintf cuts what does not fit. The path is held to 200 bytes so that the route,
        // status, time and size after it still have room.
        char line[512];
        if (served.started) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - served.start).count();
            std::snprintf(line, sizeof line, "%s %s %s %d %.1f ms %zu B", request.method.c_str(),
                          request.path.substr(0, 200).c_str(), route.c_str(), response.status, ms,
                          response.body.size());
        } else {
            std::snprintf(line, sizeof line, "%s %s %s %d - ms %zu B", request.method.c_str(),
                          request.path.substr(0, 200).c_str(), route.c_str(), response.status, response.body.size());
        }
        ServerLog::Line(line);
        metrics_.CountRequest(route, response.status);
        // The thread goes on to other requests; without the reset, one that never reaches the
        // pre-routing hook would be logged with this one's route and start.
        served = {};
        guard_->Answered(request.remote_addr, request.remote_port);
    });
}

// Defined here because the header only declares httplib::Server and SlowClientGuard, and
// destroying a unique_ptr needs the complete type.
ScoresServer::~ScoresServer() = default;

std::vector<Route> ScoresServer::Routes() {
    using Request = httplib::Request;
    using Response = httplib::Response;
    // The group in a board pattern reaches the handler as matches[1]. It checks only the shape of
    // the name; IsBoard decides whether the board exists. The body limit of 0 on GET routes is not
    // read, as Install uses it for posts only.
    std::vector<Route> routes = {
        {"POST", "/v1/players", "sign-up", kMaxJsonBody, [this](const Request& q, Response& r) { Register(q, r); }},
        {"POST", R"(/v1/boards/([A-Za-z]+\.[A-Za-z]+)/scores)", "post", ReplayCodec::kMaxBytes,
         [this](const Request& q, Response& r) { PostScore(q, r); }},
        {"GET", R"(/v1/boards/([A-Za-z]+\.[A-Za-z]+))", "board", 0,
         [this](const Request& q, Response& r) { ShowBoard(q, r); }},
        {"GET", "/v1/boards", "boards", 0, [this](const Request& q, Response& r) { ShowBoards(q, r); }},
        {"GET", "/v1/health", "health", 0, [this](const Request&, Response& r) { Ready(r); }},
        {"GET", "/v1/health/ready", "health", 0, [this](const Request&, Response& r) { Ready(r); }},
        {"GET", "/v1/health/live", "health", 0,
         [](const Request&, Response& r) { Reply(r, 200, {{"status", "alive"}}); }},
        {"GET", "/metrics", "metrics", 0, [this](const Request&, Response& r) { ShowMetrics(r); }},
    };
    for (Route& route : daily_.Routes()) routes.push_back(std::move(route));
    return routes;
}

// Each callback keeps its own copy of the route. A method other than "GET" is installed as a POST.
void ScoresServer::Install(const Route& route) {
    if (route.method == "GET") {
        http_->Get(route.pattern, [this, route](const httplib::Request& request, httplib::Response& response) {
            served.route = route.name;
            route.handler(request, response);
        });
        return;
    }
    // The body is read here, however it is sent (with a length or chunked),
    // and never beyond the route's limit.
    http_->Post(route.pattern, [this, route](const httplib::Request& request, httplib::Response& response,
                                             const httplib::ContentReader& read) {
        served.route = route.name;
        std::string body;
        // The read also fails when the connection does; this tells a body that was stopped for its
        // size (413) from one that broke off (400).
        bool tooLarge = false;
        const bool whole = read([&](const char* data, std::size_t size) {
            // Tested before appending, so the buffer never passes the limit. With a limit of 4096
            // and 4000 bytes held, a piece of 96 is taken and one of 97 stops the read.
            if (body.size() + size > route.maxBody) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (tooLarge || !whole) {
            // Part of the body may still be unread on the connection, where it would be taken for
            // the start of the next request.
            response.set_header("Connection", "close");
            return Refuse(response, tooLarge ? 413 : 400,
                          tooLarge ? "the request is larger than " + std::to_string(route.maxBody) + " bytes"
                                   : "the request's body did not arrive whole");
        }
        // The counterpart for posts of the call in the pre-routing hook, made only once the body
        // is complete.
        guard_->Handling(request.remote_addr, request.remote_port);
        // With a content reader the request arrives without its body and is const, so the handler
        // gets a copy with the body filled in and can read request.body as usual.
        httplib::Request wholeRequest = request;
        wholeRequest.body = std::move(body);
        route.handler(wholeRequest, response);
    });
}

bool ScoresServer::Bind(std::string& error) {
    // The port is taken before the verifiers start, which takes a while with
    // many cores: clients that come meanwhile wait in the listening queue
    // instead of being turned away, and nobody else can take the port.
    if (options_.port == 0)
        port_ = http_->bind_to_any_port(options_.host);
    else
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    if (!verifiers_.Start(error)) return false;
    // Comes after binding, because with port 0 the real port is not known before.
    guard_->Start(port_);
    return true;
}

void ScoresServer::Serve() { http_->listen_after_bind(); }

void ScoresServer::Stop() { http_->stop(); }

// The store's own message goes to the log, and the client gets a fixed text. A caller holding a
// lease marks it broken first.
void ScoresServer::StoreFailed(httplib::Response& response, const std::string& error) {
    metrics_.CountStoreError();
    ServerLog::Line("error: the score store failed: " + error);
    Refuse(response, 503, "the score store is unavailable");
}

void ScoresServer::Ready(httplib::Response& response) {
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (store && store->Check(error))
        return Reply(response, 200, {{"status", "ok"}, {"store", store->IsCluster() ? "redis-cluster" : "redis"}});
    // An empty lease has no connection to mark. Unlike StoreFailed, a failed check here is not
    // counted as a store error.
    if (store) store.MarkBroken();
    Reply(response, 503, {{"status", "unavailable"}, {"reason", error}});
}

void ScoresServer::ShowMetrics(httplib::Response& response) {
    response.status = 200;
    response.set_content(metrics_.Text([this] { return verifiers_.Queued(); }), "text/plain; version=0.0.4");
}

void ScoresServer::Register(const httplib::Request& request, httplib::Response& response) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return Refuse(response, 400, "the request is not a JSON object");
    // The key is looked for first because operator[] on a const object must not be used with a
    // missing key. No name becomes "Player"; one that is not a string becomes empty below and is
    // refused by ValidName.
    const nlohmann::json& given = body.contains("name") ? body["name"] : nlohmann::json("Player");
    const std::string name = given.is_string() ? given.get<std::string>() : std::string();
    if (!ValidName(name)) return Refuse(response, 400, "a name is 1 to 24 printable characters");
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    Leaderboards boards(*store.operator->());
    int retryAfter = 0;
    // Comes after the name check, so a refused name does not use up a sign-up.
    if (!boards.Count("sign-up:" + request.remote_addr, options_.signUpsPerWindow, options_.windowSeconds,
                      retryAfter, error)) {
        // Count returns false for two reasons: an empty error means the limit is reached, a set
        // one means the store failed.
        if (!error.empty()) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
        return TooMany(response, retryAfter, "sign-ups from this address");
    }
    // The store is given only the token's hash, so this reply is the one place the player can get
    // the token from.
    const std::string token = PlayerTokens::NewToken();
    const Leaderboards::Player player{PlayerTokens::NewPlayerId(), name};
    if (!boards.AddPlayer(PlayerTokens::Hash(token), player, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    ServerLog::Line("new player " + player.id);
    Reply(response, 201, {{"token", token}, {"player", player.id}, {"name", player.name}});
}

void ScoresServer::PostScore(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    // The checks down to the length need neither store nor verifier, so a malformed post is turned
    // away before it costs either.
    if (!Leaderboards::IsBoard(board)) return Refuse(response, 404, "there is no board " + board);
    const std::string token = BearerToken(request);
    if (token.empty()) return Refuse(response, 401, "the post carries no player token");
    if (const std::string type = request.get_header_value("Content-Type");
        !type.empty() && type.rfind(kReplayType, 0) != 0)
        return Refuse(response, 415,
                      "the replay is posted as " + std::string(kReplayType) + ", not " + type.substr(0, 80));
    std::int64_t length = 0;
    const std::string lengthText = request.get_param_value("length");
    // The whole text must be the number: "12a" stops at the "a" and is refused, and a missing
    // length is empty text, which fails to parse.
    const auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    if (ec != std::errc() || end != lengthText.data() + lengthText.size() || length < 0 || length > 1000000)
        return Refuse(response, 400, "the post names no length");

    const std::string tokenHash = PlayerTokens::Hash(token);
    const std::string fileHash = PlayerTokens::Hash(request.body);
    std::optional<Leaderboards::Player> player;
    std::string error;
    bool repeat = false;
    {
        // The lease ends with this block, before the verifier is asked; player and repeat are
        // declared outside because they are needed afterwards.
        RedisPool::Lease store = store_.Borrow(error);
        if (!store) return StoreFailed(response, error);
        Leaderboards boards(*store.operator->());
        player = boards.FindPlayer(tokenHash, error);
        if (!player) {
            if (!error.empty()) {
                store.MarkBroken();
                return StoreFailed(response, error);
            }
            return Refuse(response, 401, "the player token is not known");
        }
        // This very file, accepted before: the same answer, nothing spent.
        std::string poster;
        if (!boards.PosterOf(board, fileHash, poster, error)) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
        // Both player and length must match. If "p1 42" is on record, the same file posted by p1
        // with length 43, or by another player, is counted and verified like a new one.
        repeat = poster == FileRecord(player->id, length);
        int retryAfter = 0;
        // The order matters: a repeat touches no count, and a post over the player's own limit
        // never reaches the count of its address.
        const bool allowed =
            repeat ||
            (boards.Count("post:" + tokenHash, options_.postsPerWindow, options_.windowSeconds, retryAfter, error) &&
             boards.Count("address:" + request.remote_addr, options_.addressPostsPerWindow, options_.windowSeconds,
                          retryAfter, error));
        if (!allowed) {
            if (!error.empty()) {
                store.MarkBroken();
                return StoreFailed(response, error);
            }
            metrics_.CountRefused("rate");
            return TooMany(response, retryAfter, "posts");
        }
    }
    if (repeat) return Accepted(board, player->id, length, response);
    const VerifierPool::Result result = verifiers_.Verify(board, length, request.body);
    // Busy and Failed carry no judgement of the replay, so they answer 503 and not 422, and the
    // verdict is read only after both are ruled out.
    if (result.status == VerifierPool::Status::Busy) {
        metrics_.CountRefused("busy");
        response.set_header("Retry-After", "1");
        return Refuse(response, 503, "the server is busy verifying other posts; try again shortly");
    }
    if (result.status == VerifierPool::Status::Failed) {
        metrics_.CountRefused("verifier");
        return Refuse(response, 503, "the post could not be verified now; try again later");
    }
    const ScorePostVerifier::Verdict& verdict = result.verdict;
    // Posts refused by the checks before playing are left out, so the histogram shows only replays
    // that were played.
    if (verdict.played) metrics_.CountVerification(result.seconds);
    if (!verdict.accepted) {
        metrics_.CountRefused(RefusalKind(verdict.reason));
        ServerLog::Line("refused a post of " + player->id + " to " + board + ": " + verdict.reason);
        return Refuse(response, 422, verdict.reason);
    }
    {
        RedisPool::Lease store = store_.Borrow(error);
        if (!store) return StoreFailed(response, error);
        Leaderboards boards(*store.operator->());
        bool mine = false;
        // The claim is by fingerprint, not file hash, so the same game written to a different file
        // is still recognised. It comes before Post, so a game that belongs to another player
        // never gets onto the board.
        if (!boards.ClaimGame(board, verdict.fingerprint, player->id, mine, error)) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
        if (!mine) {
            metrics_.CountRefused("taken");
            ServerLog::Line("refused a post of " + player->id + " to " + board + ": a game of another player");
            return Refuse(response, 422, "this game was posted by another player");
        }
        // The file is remembered last. If it came first and Post then failed, a retry would count
        // as a repeat and be answered as accepted without ever reaching the board.
        if (!boards.Post(board, *player, length, error) ||
            !boards.RememberFile(board, fileHash, FileRecord(player->id, length), error)) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
    }
    metrics_.CountAccepted();
    ServerLog::Line("accepted length " + std::to_string(length) + " of " + player->id + " on " + board);
    Accepted(board, player->id, length, response);
}

// Serves new posts and repeats alike, reading the standings afresh. PostScore has given its lease
// back by now, so a request holds one connection at a time. If the store fails here after a new
// post, the score is already written, and sending the same file again takes the repeat path.
void ScoresServer::Accepted(const std::string& board, const std::string& playerId, std::int64_t length,
                            httplib::Response& response) {
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    Leaderboards boards(*store.operator->());
    std::vector<Leaderboards::Entry> top;
    std::int64_t rank = 0;
    if (!boards.Top(board, options_.topCount, top, error) || !boards.RankOf(board, playerId, rank, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    Reply(response, 200, {{"accepted", true}, {"board", board}, {"length", length}, {"rank", rank},
                          {"top", EntriesJson(top)}});
}

void ScoresServer::ShowBoards(const httplib::Request& request, httplib::Response& response) {
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    Leaderboards boards(*store.operator->());
    // Stays empty without a token and also for an unknown one; the boards are then shown with null
    // ranks and no "player".
    std::optional<Leaderboards::Player> player;
    if (const std::string token = BearerToken(request); !token.empty()) {
        player = boards.FindPlayer(PlayerTokens::Hash(token), error);
        if (!error.empty()) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
    }
    nlohmann::json all = nlohmann::json::array();
    for (const std::string& board : Leaderboards::Boards()) {
        std::vector<Leaderboards::Entry> top;
        std::int64_t rank = 0;
        // All boards are read over the one connection, and a failure on any of them drops the
        // whole answer rather than sending part of it.
        if (!boards.Top(board, options_.topCount, top, error) ||
            (player && !boards.RankOf(board, player->id, rank, error))) {
            store.MarkBroken();
            return StoreFailed(response, error);
        }
        // A rank of 0 means the player has no place on the board and is sent as null.
        all.push_back({{"board", board}, {"top", EntriesJson(top)}, {"rank", rank > 0 ? nlohmann::json(rank) : nullptr}});
    }
    nlohmann::json body{{"boards", all}};
    if (player) body["player"] = player->id;
    Reply(response, 200, body);
}

void ScoresServer::ShowBoard(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!Leaderboards::IsBoard(board)) return Refuse(response, 404, "there is no board " + board);
    int count = options_.topCount;
    if (request.has_param("top")) {
        const std::string text = request.get_param_value("top");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
        // The range applies to the number a caller gives; without one, the configured topCount is
        // used as it is.
        if (ec != std::errc() || end != text.data() + text.size() || count < 1 || count > 100)
            return Refuse(response, 400, "top takes a number from 1 to 100");
    }
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return StoreFailed(response, error);
    Leaderboards boards(*store.operator->());
    std::vector<Leaderboards::Entry> top;
    if (!boards.Top(board, count, top, error)) {
        store.MarkBroken();
        return StoreFailed(response, error);
    }
    // The rank key is always present, and null unless a token leads to a player with a place on
    // this board.
    nlohmann::json body{{"board", board}, {"top", EntriesJson(top)}, {"rank", nullptr}};
    const std::string token = BearerToken(request);
    if (!token.empty()) {
        if (auto player = boards.FindPlayer(PlayerTokens::Hash(token), error)) {
            std::int64_t rank = 0;
            if (boards.RankOf(board, player->id, rank, error) && rank > 0) body["rank"] = rank;
            body["player"] = player->id;
        }
    }
    Reply(response, 200, body);
}
