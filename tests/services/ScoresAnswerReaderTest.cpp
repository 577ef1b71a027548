/*
 * Tests how ScoresAnswerReader turns a server's status, body and retry header into a
 * ScoresConnection::Answer. Read is called directly with literal texts, so no server or thread is
 * involved. The tests cover three sides of it: a malformed body spoils the whole answer, a
 * well-formed one fills the fields and gets its outcome from the status, and the retry header
 * yields a bounded number of seconds.
 */
#include "services/online/ScoresAnswerReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using Outcome = ScoresConnection::Outcome;

// Builds the inside of a JSON list with the given number of board entries. The comma goes before
// each entry except the first, so a count of 2 gives two objects with one comma between them.
std::string ManyBoards(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + R"({"board": "Egypt.Easy", "top": []})";
    return list;
}

}  // namespace

// An answer whose fields are not what the API says is refused as a whole,
// with a reason naming the field, and never throws.
TEST(ScoresAnswerReader, AFieldOfTheWrongTypeOrSizeRefusesTheAnswer) {
    struct Case {
        int status;
        std::string body;
        // A part of the reason that must appear, enough to identify the field at fault.
        const char* named;
    };
    // The numbers probe both ends of the range: -3 and 1.5 are not ranks, 9999999999 does not fit
    // 32 bits, and 18446744073709551615 is the largest unsigned 64-bit value, beyond a signed one.
    // The entry without a length expects the same "lacks its rank" reason as the one without a
    // name. The last case holds one board more than the limit.
    const Case cases[] = {
        {201, R"({"token": 5, "player": "p1"})", "'token' is not a string"},
        {201, R"({"token": "abc", "player": 7})", "'player' is not a string"},
        {201, R"({"token": "has space", "player": "p1"})", "'token' holds characters"},
        {201, R"({"token": ")" + std::string(300, 'a') + R"(", "player": "p1"})", "'token' is longer"},
        {400, R"({"accepted": false, "reason": 5})", "'reason' is not a string"},
        {200, R"({"accepted": true, "rank": "1", "top": []})", "'rank' is not a whole number"},
        {200, R"({"accepted": true, "rank": -3, "top": []})", "'rank' is not a whole number"},
        {200, R"({"accepted": true, "rank": 1.5, "top": []})", "'rank' is not a whole number"},
        {200, R"({"accepted": "yes"})", "'accepted' is not true or false"},
        {200, R"({"top": {"rank": 1}})", "'top' is not a list"},
        {200, R"({"top": [5]})", "an entry of 'top' is not an object"},
        {200, R"({"top": [{"rank": 1, "player": "p1", "name": "Ann"}]})", "lacks its rank"},
        {200, R"({"top": [{"rank": 1, "player": "p1", "name": 3, "length": 4}]})", "'name' is not a string"},
        {200, R"({"top": [{"rank": 9999999999, "player": "p1", "name": "A", "length": 4}]})", "'rank' is not"},
        {200, R"({"top": [{"rank": 1, "player": "p1", "name": "A", "length": 18446744073709551615}]})",
         "'length' is not"},
        {200, R"({"boards": {"board": "Egypt.Easy"}})", "'boards' is not a list"},
        {200, R"({"boards": [5]})", "an entry of 'boards' is not an object"},
        {200, R"({"boards": [{"top": []}]})", "lacks its board or top"},
        {200, R"({"boards": [{"board": 4, "top": []}]})", "'board' is not a string"},
        {200, R"({"boards": [{"board": "Egypt.Easy", "top": [], "rank": "2"}]})", "'rank' is not a whole number"},
        {200, R"({"boards": [{"board": "Egypt.Easy", "top": [{"rank": 1, "player": "p1"}]}]})", "lacks its rank"},
        {200, R"({"boards": [)" + ManyBoards(ScoresAnswerReader::kMaxBoards + 1) + "]}", "'boards' has more than"},
    };
    for (const Case& c : cases) {
        ScoresConnection::Answer answer;
        EXPECT_NO_THROW(answer = ScoresAnswerReader::Read(c.status, c.body, "")) << c.body;
        // A malformed body overrides the status: even a 201 or a 400 ends as Unreachable here.
        EXPECT_EQ(answer.outcome, Outcome::Unreachable) << c.body;
        EXPECT_NE(answer.reason.find("is not what its API says"), std::string::npos) << answer.reason;
        EXPECT_NE(answer.reason.find(c.named), std::string::npos) << c.body << ": " << answer.reason;
        // Nothing read before the fault may leak out. In the second case the token is valid and
        // only the player is wrong, yet the token must come back empty.
        EXPECT_TRUE(answer.token.empty() && answer.top.empty() && answer.boards.empty()) << c.body;
    }
}

TEST(ScoresAnswerReader, ReadsWhatTheApiSays) {
    const auto signedUp = ScoresAnswerReader::Read(201, R"({"token": "t0k3n", "player": "p1"})", "");
    EXPECT_EQ(signedUp.outcome, Outcome::Done);
    EXPECT_EQ(signedUp.token, "t0k3n");
    EXPECT_EQ(signedUp.player, "p1");

    const auto board = ScoresAnswerReader::Read(
        200, R"({"accepted": true, "rank": 2, "top": [{"rank": 1, "player": "p9", "name": "Änne", "length": 40}]})", "");
    EXPECT_EQ(board.outcome, Outcome::Done);
    EXPECT_EQ(board.rank, 2);
    ASSERT_EQ(board.top.size(), 1u);
    EXPECT_EQ(board.top[0].name, "Änne");
    EXPECT_EQ(board.top[0].length, 40);
    // A null rank is a valid answer for a player who is not on the board, and is read as 0. The
    // same holds for each entry of a boards list, checked below.
    const auto unranked = ScoresAnswerReader::Read(200, R"({"board": "Egypt.Easy", "top": [], "rank": null})", "");
    EXPECT_EQ(unranked.outcome, Outcome::Done);
    EXPECT_EQ(unranked.rank, 0);

    const auto all = ScoresAnswerReader::Read(200, R"({"player": "p1", "boards": [
        {"board": "Village.Easy", "top": [{"rank": 1, "player": "p1", "name": "Ann", "length": 12}], "rank": 1},
        {"board": "Egypt.Hard", "top": [], "rank": null}]})", "");
    EXPECT_EQ(all.outcome, Outcome::Done);
    ASSERT_EQ(all.boards.size(), 2u);
    EXPECT_EQ(all.boards[0].board, "Village.Easy");
    EXPECT_EQ(all.boards[0].rank, 1);
    ASSERT_EQ(all.boards[0].top.size(), 1u);
    EXPECT_EQ(all.boards[0].top[0].length, 12);
    EXPECT_EQ(all.boards[1].board, "Egypt.Hard");
    EXPECT_EQ(all.boards[1].rank, 0);
    EXPECT_TRUE(all.boards[1].top.empty());

    // The body is the same for all four, so the status alone decides. An unknown token is kept
    // apart from a refusal, and a redirect counts as a server that cannot be used, like a 503.
    const std::pair<int, Outcome> statuses[] = {
        {401, Outcome::UnknownToken}, {422, Outcome::Refused}, {302, Outcome::Unreachable}, {503, Outcome::Unreachable}};
    for (const auto& [status, outcome] : statuses)
        EXPECT_EQ(ScoresAnswerReader::Read(status, R"({"accepted": false})", "").outcome, outcome) << status;
    // With status 200 the server can still turn a post down, and its reason is passed on.
    EXPECT_EQ(ScoresAnswerReader::Read(200, R"({"accepted": false, "reason": "old game"})", "").reason, "old game");
}

// A wait the server asks for is taken only as a plain number of seconds,
// and never longer than an hour.
TEST(ScoresAnswerReader, RetryAfterIsBounded) {
    // Anything but a plain number gives 0, including digits followed by letters. A number too
    // large to read also gives 0 and is not cut to the limit, whereas 86400, a day, is readable
    // and is cut to kMaxRetryAfter.
    const std::pair<const char*, int> headers[] = {
        {"30", 30}, {"999999999999", 0}, {"-5", 0}, {"12abc", 0}, {"", 0}, {"86400", ScoresAnswerReader::kMaxRetryAfter}};
    for (const auto& [header, seconds] : headers)
        EXPECT_EQ(ScoresAnswerReader::Read(503, "busy", header).retryAfter, seconds) << header;
}
