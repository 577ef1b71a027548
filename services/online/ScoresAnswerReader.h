#pragma once
#include <cstddef>
#include <string_view>

#include "services/online/ScoresConnection.h"

// Reads what the leaderboard server answered: the status, the JSON body and
// its Retry-After header. Nothing from the server is trusted: every field is
// checked for its type and size, and an answer that is not what the API
// says (a token that is not a short printable string, a rank that is not a
// whole number, a board of more entries than the server ever sends...) is
// refused as a whole, as if the server could not be reached, with a reason
// naming what is wrong.
class ScoresAnswerReader {
public:
    // Larger answers are cut off while they arrive and refused.
    static constexpr std::size_t kMaxAnswerBytes = 1u << 20;
    static constexpr std::size_t kMaxTopEntries = 100;
    // The server keeps a handful of boards; a list of more is not its answer.
    static constexpr std::size_t kMaxBoards = 64;
    static constexpr std::size_t kMaxTokenChars = 256;
    static constexpr std::size_t kMaxNameBytes = 128;
    static constexpr std::size_t kMaxReasonChars = 1000;
    // The longest wait the server may ask for, in seconds.
    static constexpr int kMaxRetryAfter = 3600;

    static ScoresConnection::Answer Read(int status, std::string_view body, std::string_view retryAfter);
};
