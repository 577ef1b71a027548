/*
 * Sorts a server's answer into Done, Refused, UnknownToken or Unreachable and fills in the fields
 * it carries. Read parses the body, ReadFields copies the known fields through small checking
 * helpers, and the first bad field throws Malformed, which Read turns into an answer. The status
 * is judged only after the fields have passed, so a malformed field outweighs the status. Nothing
 * is kept between calls.
 */
#include "services/online/ScoresAnswerReader.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Outcome = ScoresConnection::Outcome;

// A field of the answer that is not what the API says.
struct Malformed {
    std::string what;
};

// A whole number from 0 up to `max`.
std::int64_t Count(const json& value, const char* name, std::int64_t max) {
    // The parser stores whole numbers without a minus sign as unsigned, so the comparison is made
    // before narrowing; 9223372036854775808 would otherwise turn negative. A negative number fails
    // both tests, and so does 3.0, which is stored as a floating-point value.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max))
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= max)
        return value.get<std::int64_t>();
    throw Malformed{std::string("'") + name + "' is not a whole number from 0 to " + std::to_string(max)};
}

// A string of at most `max` bytes; with `printable`, only visible ASCII
// (it goes into a request header).
std::string Text(const json& value, const char* name, std::size_t max, bool printable = false) {
    if (!value.is_string()) throw Malformed{std::string("'") + name + "' is not a string"};
    const std::string& text = value.get_ref<const std::string&>();
    // Counts bytes, not characters: with a limit of 128, a name of 42 three-byte characters (126
    // bytes) passes and one of 43 (129 bytes) does not.
    if (text.size() > max)
        throw Malformed{std::string("'") + name + "' is longer than " + std::to_string(max) + " bytes"};
    if (printable)
        for (const char c : text)
            if (c <= ' ' || c > '~') throw Malformed{std::string("'") + name + "' holds characters it may not"};
    return text;
}

// Null only when the field is absent; a field that holds a JSON null still gives a pointer. The
// pointer is good only as long as `object` is.
const json* Field(const json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// The whole header must be a number: "120" gives 120 and "99999" is cut to 3600, while "120 s", a
// date, a negative or an overflowing number gives 0, as does an empty header.
int RetryAfter(std::string_view header) {
    int seconds = 0;
    const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), seconds);
    if (error != std::errc() || end != header.data() + header.size() || seconds < 0) return 0;
    return std::min(seconds, ScoresAnswerReader::kMaxRetryAfter);
}

// A board's rank is null for a player who is not on it.
std::int64_t RankOf(const json& object) {
    const json* rank = Field(object, "rank");
    if (!rank || rank->is_null()) return 0;
    return Count(*rank, "rank", std::numeric_limits<std::int64_t>::max());
}

// One bad entry throws away the whole answer, not just that entry. Fields other than the four read
// here are ignored.
std::vector<ScoresConnection::Entry> TopOf(const json& top) {
    if (!top.is_array()) throw Malformed{"'top' is not a list"};
    if (top.size() > ScoresAnswerReader::kMaxTopEntries)
        throw Malformed{"'top' has more than " + std::to_string(ScoresAnswerReader::kMaxTopEntries) + " entries"};
    std::vector<ScoresConnection::Entry> entries;
    for (const json& entry : top) {
        if (!entry.is_object()) throw Malformed{"an entry of 'top' is not an object"};
        ScoresConnection::Entry read;
        const json* rank = Field(entry, "rank");
        const json* player = Field(entry, "player");
        const json* name = Field(entry, "name");
        const json* length = Field(entry, "length");
        if (!rank || !player || !name || !length) throw Malformed{"an entry of 'top' lacks its rank, player, name or length"};
        // The limit given to Count is what makes the cast to int lose nothing.
        read.rank = static_cast<int>(Count(*rank, "rank", std::numeric_limits<int>::max()));
        read.player = Text(*player, "player", ScoresAnswerReader::kMaxNameBytes, true);
        read.name = Text(*name, "name", ScoresAnswerReader::kMaxNameBytes);
        read.length = Count(*length, "length", std::numeric_limits<std::int64_t>::max());
        entries.push_back(std::move(read));
    }
    return entries;
}

std::vector<ScoresConnection::BoardAnswer> BoardsOf(const json& boards) {
    if (!boards.is_array()) throw Malformed{"'boards' is not a list"};
    if (boards.size() > ScoresAnswerReader::kMaxBoards)
        throw Malformed{"'boards' has more than " + std::to_string(ScoresAnswerReader::kMaxBoards) + " entries"};
    std::vector<ScoresConnection::BoardAnswer> read;
    for (const json& board : boards) {
        if (!board.is_object()) throw Malformed{"an entry of 'boards' is not an object"};
        const json* name = Field(board, "board");
        const json* top = Field(board, "top");
        if (!name || !top) throw Malformed{"an entry of 'boards' lacks its board or top"};
        // The rank may be missing, unlike the name and the top list; RankOf then gives 0.
        read.push_back({Text(*name, "board", ScoresAnswerReader::kMaxNameBytes, true), TopOf(*top), RankOf(board)});
    }
    return read;
}

void ReadFields(const json& body, int status, ScoresConnection::Answer& answer) {
    if (const json* reason = Field(body, "reason")) answer.reason = Text(*reason, "reason", ScoresAnswerReader::kMaxReasonChars);
    // An error status needs only its reason, so odd values in the other fields cannot turn a
    // refusal into a malformed answer.
    if (status >= 400) return;
    // Only the type is checked here, which lets Read call get<bool>() later without an exception;
    // Read looks at the value.
    if (const json* accepted = Field(body, "accepted"); accepted && !accepted->is_boolean())
        throw Malformed{"'accepted' is not true or false"};
    if (const json* token = Field(body, "token"))
        answer.token = Text(*token, "token", ScoresAnswerReader::kMaxTokenChars, true);
    if (const json* player = Field(body, "player"))
        answer.player = Text(*player, "player", ScoresAnswerReader::kMaxNameBytes, true);
    answer.rank = RankOf(body);
    if (const json* top = Field(body, "top")) answer.top = TopOf(*top);
    if (const json* boards = Field(body, "boards")) answer.boards = BoardsOf(*boards);
}

}  // namespace

ScoresConnection::Answer ScoresAnswerReader::Read(int status, std::string_view body, std::string_view retryAfter) {
    ScoresConnection::Answer answer;
    // Without exceptions a body that does not parse becomes a discarded value, which is not an
    // object, so it takes the same path as a list or a bare number.
    const json document = json::parse(body, nullptr, false);
    // These conditions may pass with time, so only for them is the Retry-After header read.
    const bool busy = status == 429 || status >= 500;
    // Returns before the statuses are judged, so a 401 counts as an unknown token only when its
    // body is a JSON object.
    if (!document.is_object()) {
        answer.reason = "the leaderboard server answered " + std::to_string(status) +
                        (busy ? std::string() : " with something that is not a JSON object");
        answer.retryAfter = busy ? RetryAfter(retryAfter) : 0;
        return answer;
    }
    try {
        ReadFields(document, status, answer);
    } catch (const Malformed& malformed) {
        // A fresh answer, so that fields read before the bad one do not reach the caller.
        return {Outcome::Unreachable,
                "the leaderboard server's answer (" + std::to_string(status) + ") is not what its API says: " +
                    malformed.what};
    }
    // Redirects are not followed: an address that moved is not this server.
    if (busy || status < 200 || (status >= 300 && status < 400)) {
        answer.outcome = Outcome::Unreachable;
        if (answer.reason.empty()) answer.reason = "the leaderboard server answered " + std::to_string(status);
        if (busy) answer.retryAfter = RetryAfter(retryAfter);
        return answer;
    }
    // Must come before the test for 400 and above, which would make it a refusal; a refused post
    // is dropped, while one with an unknown token waits for a new token.
    if (status == 401) {
        answer.outcome = Outcome::UnknownToken;
        return answer;
    }
    const json* accepted = Field(document, "accepted");
    // The status is tested first because ReadFields does not check the type of 'accepted' from 400
    // up. A 200 with "accepted": false is a refusal as well, and a 200 without the field is Done.
    if (status >= 400 || (accepted && !accepted->get<bool>())) {
        answer.outcome = Outcome::Refused;
        if (answer.reason.empty()) answer.reason = "the leaderboard server answered " + std::to_string(status);
        return answer;
    }
    answer.outcome = Outcome::Done;
    return answer;
}
