#include "server/ScoresServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>

#include "game/replay/ReplayCodec.h"
#include "server/Leaderboards.h"
#include "server/PlayerTokens.h"
#include "server/ServerLog.h"

namespace {

constexpr std::size_t kMaxNameLength = 24;
constexpr std::size_t kMaxJsonBody = 4096;

SessionOptions VerifierOptions(const ServerOptions& options) {
    SessionOptions session;
    session.levelData = options.levelData;
    session.echoLog = false;
    return session;
}

void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& reason) {
    Reply(response, status, {{"accepted", false}, {"reason", reason}});
}

bool ValidName(const std::string& name) {
    // The parsed request is valid UTF-8 already; count its characters, refuse control characters.
    std::size_t characters = 0;
    bool shown = false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
        if ((byte & 0xc0) != 0x80) ++characters;
        shown = shown || byte != ' ';
    }
    return shown && characters <= kMaxNameLength;
}

// The token of "Authorization: Bearer <token>", or empty.
std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    if (header.rfind(kScheme, 0) != 0) return {};
    std::string token = header.substr(kScheme.size());
    return PlayerTokens::LooksLikeToken(token) ? token : std::string();
}

nlohmann::json EntriesJson(const std::vector<Leaderboards::Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.push_back({{"rank", i + 1}, {"player", entries[i].player}, {"name", entries[i].name},
                        {"length", entries[i].length}});
    return list;
}

}  // namespace

ScoresServer::ScoresServer(ServerOptions options)
    : options_(std::move(options)),
      http_(std::make_unique<httplib::Server>()),
      store_(options_.redisHost, options_.redisPort),
      verifier_(VerifierOptions(options_)) {
    const int threads = options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(ReplayCodec::kMaxBytes);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->Post("/v1/players", [this](const httplib::Request& q, httplib::Response& r) { Register(q, r); });
    http_->Post(R"(/v1/boards/([A-Za-z]+\.[A-Za-z]+)/scores)",
                [this](const httplib::Request& q, httplib::Response& r) { PostScore(q, r); });
    http_->Get(R"(/v1/boards/([A-Za-z]+\.[A-Za-z]+))",
               [this](const httplib::Request& q, httplib::Response& r) { ShowBoard(q, r); });
    http_->Get("/v1/health", [this](const httplib::Request&, httplib::Response& r) { Health(r); });
    daily_ = std::make_unique<DailyRoutes>(*http_, store_, verifier_, options_);
}

ScoresServer::~ScoresServer() = default;

bool ScoresServer::Bind(std::string& error) {
    if (options_.port == 0)
        port_ = http_->bind_to_any_port(options_.host);
    else
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

void ScoresServer::Serve() { http_->listen_after_bind(); }

void ScoresServer::Stop() { http_->stop(); }

void ScoresServer::Health(httplib::Response& response) {
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return Reply(response, 503, {{"status", "unavailable"}, {"reason", error}});
    Reply(response, 200, {{"status", "ok"}, {"store", store->IsCluster() ? "redis-cluster" : "redis"}});
}

void ScoresServer::Register(const httplib::Request& request, httplib::Response& response) {
    if (request.body.size() > kMaxJsonBody) return Refuse(response, 413, "the request is too large");
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return Refuse(response, 400, "the request is not a JSON object");
    const std::string name = body.value("name", std::string("Player"));
    if (!ValidName(name))
        return Refuse(response, 400, "a name is 1 to 24 printable characters");
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return Refuse(response, 503, "the score store is unavailable");
    Leaderboards boards(*store.operator->());
    const std::string token = PlayerTokens::NewToken();
    const Leaderboards::Player player{PlayerTokens::NewPlayerId(), name};
    if (!boards.AddPlayer(PlayerTokens::Hash(token), player, error)) {
        store.MarkBroken();
        ServerLog::Line("sign-up failed: " + error);
        return Refuse(response, 503, "the score store is unavailable");
    }
    ServerLog::Line("new player " + player.id);
    Reply(response, 201, {{"token", token}, {"player", player.id}, {"name", player.name}});
}

void ScoresServer::PostScore(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!Leaderboards::IsBoard(board)) return Refuse(response, 404, "there is no board " + board);
    const std::string token = BearerToken(request);
    if (token.empty()) return Refuse(response, 401, "the post carries no player token");
    std::int64_t length = 0;
    const std::string lengthText = request.get_param_value("length");
    const auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    if (ec != std::errc() || end != lengthText.data() + lengthText.size() || length < 0 || length > 1000000)
        return Refuse(response, 400, "the post names no length");

    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return Refuse(response, 503, "the score store is unavailable");
    Leaderboards boards(*store.operator->());
    const std::string tokenHash = PlayerTokens::Hash(token);
    const std::optional<Leaderboards::Player> player = boards.FindPlayer(tokenHash, error);
    if (!player) {
        if (!error.empty()) {
            store.MarkBroken();
            return Refuse(response, 503, "the score store is unavailable");
        }
        return Refuse(response, 401, "the player token is not known");
    }
    int retryAfter = 0;
    if (!boards.CountPost(tokenHash, options_.postsPerWindow, options_.windowSeconds, retryAfter, error)) {
        if (!error.empty()) {
            store.MarkBroken();
            return Refuse(response, 503, "the score store is unavailable");
        }
        response.set_header("Retry-After", std::to_string(retryAfter));
        return Refuse(response, 429, "too many posts; try again in " + std::to_string(retryAfter) + " s");
    }
    const ScorePostVerifier::Verdict verdict = verifier_.Verify(board, length, request.body);
    if (!verdict.accepted) {
        ServerLog::Line("refused a post of " + player->id + " to " + board + ": " + verdict.reason);
        return Refuse(response, 422, verdict.reason);
    }
    bool mine = false;
    if (!boards.ClaimGame(board, verdict.fingerprint, player->id, mine, error)) {
        store.MarkBroken();
        return Refuse(response, 503, "the score store is unavailable");
    }
    if (!mine) {
        ServerLog::Line("refused a post of " + player->id + " to " + board + ": a game of another player");
        return Refuse(response, 422, "this game was posted by another player");
    }
    std::vector<Leaderboards::Entry> top;
    std::int64_t rank = 0;
    if (!boards.Post(board, *player, length, error) || !boards.Top(board, options_.topCount, top, error) ||
        !boards.RankOf(board, player->id, rank, error)) {
        store.MarkBroken();
        ServerLog::Line("a verified post could not be stored: " + error);
        return Refuse(response, 503, "the score store is unavailable");
    }
    ServerLog::Line("accepted length " + std::to_string(length) + " of " + player->id + " on " + board);
    Reply(response, 200, {{"accepted", true}, {"board", board}, {"length", length}, {"rank", rank},
                          {"top", EntriesJson(top)}});
}

void ScoresServer::ShowBoard(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!Leaderboards::IsBoard(board)) return Refuse(response, 404, "there is no board " + board);
    int count = options_.topCount;
    if (request.has_param("top")) {
        const std::string text = request.get_param_value("top");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (ec != std::errc() || end != text.data() + text.size() || count < 1 || count > 100)
            return Refuse(response, 400, "top takes a number from 1 to 100");
    }
    std::string error;
    RedisPool::Lease store = store_.Borrow(error);
    if (!store) return Refuse(response, 503, "the score store is unavailable");
    Leaderboards boards(*store.operator->());
    std::vector<Leaderboards::Entry> top;
    if (!boards.Top(board, count, top, error)) {
        store.MarkBroken();
        return Refuse(response, 503, "the score store is unavailable");
    }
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
