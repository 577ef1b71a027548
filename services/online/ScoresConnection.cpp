/*
 * Makes the blocking HTTP calls to the leaderboard server through one shared client. Most calls
 * build a path and a body and go through Send, which lets Exchange do the network part and
 * ScoresAnswerReader judge the reply. DailyReplay uses Exchange directly, because a replay arrives
 * as raw bytes and not as JSON. When no usable reply comes, the caller gets an Unreachable answer
 * with a reason. Once Stop has been called, later calls fail at once.
 */
#include "services/online/ScoresConnection.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "services/online/ScoresAnswerReader.h"

namespace {

// A post's answer waits for its verification.
constexpr int kReadSeconds = 15;

}  // namespace

ScoresConnection::ScoresConnection(const std::string& url) : http_(std::make_unique<httplib::Client>(url)) {
    // The arguments are seconds and microseconds. The read timeout limits each wait for data, not
    // the whole answer.
    http_->set_connection_timeout(3, 0);
    http_->set_read_timeout(kReadSeconds, 0);
    http_->set_write_timeout(5, 0);
}

// Defined where httplib::Client is a complete type, which unique_ptr needs in order to delete it.
ScoresConnection::~ScoresConnection() = default;

void ScoresConnection::Stop() {
    // Set before the client is stopped: stop() ends only the call in flight, and the flag turns
    // away those that start after it.
    stopped_ = true;
    http_->stop();
}

// Returns nothing when a reply came, whatever its status, so a 404 also fills `reply` and is left
// to the caller to judge. An answer is returned only when there is no reply to read.
std::optional<ScoresConnection::Answer> ScoresConnection::Exchange(const char* method, const std::string& path,
                                                                  const std::string& token, std::string body,
                                                                  const char* contentType, Reply& reply) {
    if (stopped_) return Answer{Outcome::Unreachable, "the game is quitting"};
    httplib::Request request;
    request.method = method;
    request.path = path;
    // Calls that pass no token, such as SignUp, go out without the header.
    if (!token.empty()) request.headers.emplace("Authorization", "Bearer " + token);
    if (contentType) request.headers.emplace("Content-Type", contentType);
    request.body = std::move(body);
    // The answer is gathered here, so that one larger than any the API
    // gives is cut off as it arrives instead of filling memory.
    bool tooLarge = false;
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        // Checked before appending, so the body never grows past the limit of 1,048,576 bytes; one
        // of exactly that size passes. Returning false makes httplib break off the transfer.
        if (reply.body.size() + size > ScoresAnswerReader::kMaxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        reply.body.append(data, size);
        return true;
    };
    const httplib::Result result = http_->send(request);
    // Comes before the test of the result, because breaking off the transfer also makes the result
    // an error, and its general message would hide the real reason.
    if (tooLarge)
        return Answer{Outcome::Unreachable, "the leaderboard server's answer is larger than the " +
                                                std::to_string(ScoresAnswerReader::kMaxAnswerBytes) + " bytes allowed"};
    if (!result)
        return Answer{Outcome::Unreachable,
                      "the leaderboard server does not answer (" + httplib::to_string(result.error()) + ")"};
    reply.status = result->status;
    reply.retryAfter = result->get_header_value("Retry-After");
    return std::nullopt;
}

ScoresConnection::Answer ScoresConnection::Send(const char* method, const std::string& path, const std::string& token,
                                                std::string body, const char* contentType) {
    Reply reply;
    if (std::optional<Answer> failed = Exchange(method, path, token, std::move(body), contentType, reply)) return *failed;
    return ScoresAnswerReader::Read(reply.status, reply.body, reply.retryAfter);
}

ScoresConnection::Answer ScoresConnection::SignUp(const std::string& name) {
    // Building the body as JSON escapes quotes and backslashes in the name.
    return Send("POST", "/v1/players", {}, nlohmann::json{{"name", name}}.dump(), "application/json");
}

ScoresConnection::Answer ScoresConnection::Post(const std::string& token, const std::string& board, std::int64_t length,
                                                const std::string& replay) {
    // True when the board's name starts with the prefix. The rest of the name then becomes part of
    // the daily path, and any other name goes into the boards path whole. The length travels in
    // the query because the body is the bare replay.
    const bool daily = board.rfind(kDailyPrefix, 0) == 0;
    const std::string path = (daily ? "/v1/daily/" + board.substr(kDailyPrefix.size()) : "/v1/boards/" + board) +
                             "/scores?length=" + std::to_string(length);
    return Send("POST", path, token, replay, "application/octet-stream");
}

ScoresConnection::Answer ScoresConnection::Board(const std::string& token, const std::string& board) {
    return Send("GET", "/v1/boards/" + board, token, {}, nullptr);
}

ScoresConnection::Answer ScoresConnection::Boards(const std::string& token) {
    // The timeout belongs to the shared client, so it is put back after the call; another call
    // running meanwhile would get the wrong one.
    http_->set_read_timeout(kBoardsSeconds, 0);
    Answer answer = Send("GET", "/v1/boards", token, {}, nullptr);
    http_->set_read_timeout(kReadSeconds, 0);
    return answer;
}

ScoresConnection::Answer ScoresConnection::Daily(const std::string& token, const std::string& date) {
    return Send("GET", "/v1/daily/" + date, token, {}, nullptr);
}

ScoresConnection::Answer ScoresConnection::DailyReplay(const std::string& date, int rank) {
    Reply reply;
    const std::string path = "/v1/daily/" + date + "/replays/" + std::to_string(rank);
    if (std::optional<Answer> failed = Exchange("GET", path, {}, {}, nullptr, reply)) return *failed;
    // Only a 200 carries a replay; the body of any other status is read as a JSON answer to find
    // the reason.
    if (reply.status != 200) return ScoresAnswerReader::Read(reply.status, reply.body, reply.retryAfter);
    Answer answer;
    answer.outcome = Outcome::Done;
    // The bytes are passed on as they came, without being decoded here.
    answer.replay = std::move(reply.body);
    return answer;
}
