#include "services/online/ScoresConnection.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "services/online/ScoresAnswerReader.h"

namespace {

// A post's answer waits for its verification.
constexpr int kReadSeconds = 15;

}  // namespace

ScoresConnection::ScoresConnection(const std::string& url) : http_(std::make_unique<httplib::Client>(url)) {
    http_->set_connection_timeout(3, 0);
    http_->set_read_timeout(kReadSeconds, 0);
    http_->set_write_timeout(5, 0);
}

ScoresConnection::~ScoresConnection() = default;

void ScoresConnection::Stop() {
    stopped_ = true;
    http_->stop();
}

ScoresConnection::Answer ScoresConnection::Send(const char* method, const std::string& path, const std::string& token,
                                                std::string body, const char* contentType) {
    if (stopped_) return {Outcome::Unreachable, "the game is quitting"};
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!token.empty()) request.headers.emplace("Authorization", "Bearer " + token);
    if (contentType) request.headers.emplace("Content-Type", contentType);
    request.body = std::move(body);
    // The answer is gathered here, so that one larger than any the API
    // gives is cut off as it arrives instead of filling memory.
    std::string answer;
    bool tooLarge = false;
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        if (answer.size() + size > ScoresAnswerReader::kMaxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        answer.append(data, size);
        return true;
    };
    const httplib::Result result = http_->send(request);
    if (tooLarge)
        return {Outcome::Unreachable, "the leaderboard server's answer is larger than the " +
                                          std::to_string(ScoresAnswerReader::kMaxAnswerBytes) + " bytes allowed"};
    if (!result)
        return {Outcome::Unreachable,
                "the leaderboard server does not answer (" + httplib::to_string(result.error()) + ")"};
    return ScoresAnswerReader::Read(result->status, answer, result->get_header_value("Retry-After"));
}

ScoresConnection::Answer ScoresConnection::SignUp(const std::string& name) {
    return Send("POST", "/v1/players", {}, nlohmann::json{{"name", name}}.dump(), "application/json");
}

ScoresConnection::Answer ScoresConnection::Post(const std::string& token, const std::string& board, std::int64_t length,
                                                const std::string& replay) {
    return Send("POST", "/v1/boards/" + board + "/scores?length=" + std::to_string(length), token, replay,
                "application/octet-stream");
}

ScoresConnection::Answer ScoresConnection::Board(const std::string& token, const std::string& board) {
    return Send("GET", "/v1/boards/" + board, token, {}, nullptr);
}

ScoresConnection::Answer ScoresConnection::Boards(const std::string& token) {
    http_->set_read_timeout(kBoardsSeconds, 0);
    Answer answer = Send("GET", "/v1/boards", token, {}, nullptr);
    http_->set_read_timeout(kReadSeconds, 0);
    return answer;
}
