#include "services/online/ScoresConnection.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

std::vector<ScoresConnection::Entry> EntriesOf(const nlohmann::json& list) {
    std::vector<ScoresConnection::Entry> entries;
    if (!list.is_array()) return entries;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) continue;
        entries.push_back({entry.value("rank", 0), entry.value("player", ""), entry.value("name", ""),
                           entry.value("length", std::int64_t{0})});
    }
    return entries;
}

std::int64_t RankOf(const nlohmann::json& body) {
    return body.contains("rank") && body["rank"].is_number_integer() ? body["rank"].get<std::int64_t>() : 0;
}

ScoresConnection::Answer Read(const httplib::Result& result) {
    ScoresConnection::Answer answer;
    if (!result) {
        answer.reason = "the leaderboard server does not answer (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    const nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
    const int status = result->status;
    if (body.is_object()) answer.reason = body.value("reason", "");
    if (status == 429 || status >= 500 || !body.is_object()) {
        answer.outcome = ScoresConnection::Outcome::Unreachable;
        if (answer.reason.empty()) answer.reason = "the leaderboard server answered " + std::to_string(status);
        if (result->has_header("Retry-After")) answer.retryAfter = std::atoi(result->get_header_value("Retry-After").c_str());
        return answer;
    }
    if (status == 401) {
        answer.outcome = ScoresConnection::Outcome::UnknownToken;
        return answer;
    }
    if (status >= 400) {
        answer.outcome = ScoresConnection::Outcome::Refused;
        return answer;
    }
    answer.outcome = ScoresConnection::Outcome::Done;
    answer.token = body.value("token", "");
    answer.player = body.value("player", "");
    answer.rank = RankOf(body);
    if (body.contains("top")) answer.top = EntriesOf(body["top"]);
    if (body.contains("boards") && body["boards"].is_array()) {
        for (const nlohmann::json& board : body["boards"]) {
            if (!board.is_object()) continue;
            answer.boards.push_back({board.value("board", ""), board.contains("top") ? EntriesOf(board["top"]) : std::vector<ScoresConnection::Entry>{},
                                     RankOf(board)});
        }
    }
    return answer;
}

// A post's answer waits for its verification.
constexpr int kReadSeconds = 15;

httplib::Headers Bearer(const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return headers;
}

}  // namespace

ScoresConnection::ScoresConnection(const std::string& url) : http_(std::make_unique<httplib::Client>(url)) {
    http_->set_connection_timeout(3, 0);
    http_->set_read_timeout(kReadSeconds, 0);
    http_->set_write_timeout(5, 0);
}

ScoresConnection::~ScoresConnection() = default;

ScoresConnection::Answer ScoresConnection::SignUp(const std::string& name) {
    return Read(http_->Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json"));
}

ScoresConnection::Answer ScoresConnection::Post(const std::string& token, const std::string& board, std::int64_t length,
                                                const std::string& replay) {
    const std::string path = "/v1/boards/" + board + "/scores?length=" + std::to_string(length);
    return Read(http_->Post(path.c_str(), Bearer(token), replay, "application/octet-stream"));
}

ScoresConnection::Answer ScoresConnection::Board(const std::string& token, const std::string& board) {
    return Read(http_->Get(("/v1/boards/" + board).c_str(), Bearer(token)));
}

ScoresConnection::Answer ScoresConnection::Boards(const std::string& token) {
    http_->set_read_timeout(kBoardsSeconds, 0);
    Answer answer = Read(http_->Get("/v1/boards", Bearer(token)));
    http_->set_read_timeout(kReadSeconds, 0);
    return answer;
}
