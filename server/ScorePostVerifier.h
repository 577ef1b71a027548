#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "app/session/GameSession.h"

// Decides whether a posted score was played: the replay must decode within
// the limits, be of the board it is posted to, and, played again headless
// with the game's own code, end as recorded with the posted length. The game
// runs one session per process at a time (its managers are process-wide), so
// verifications take turns; more cores mean more server processes.
class ScorePostVerifier {
public:
    struct Verdict {
        bool accepted = false;
        // Why the post is refused, in words a player can read.
        std::string reason;
        // Of an accepted game: the SHA-256 of what decides it, in hex, the
        // same however its file was written, so a game is posted once.
        std::string fingerprint;
    };

    explicit ScorePostVerifier(SessionOptions base) : base_(std::move(base)) {}
    Verdict Verify(const std::string& board, std::int64_t postedLength, std::string_view replayBytes);

private:
    SessionOptions base_;
    // One for the process: the game's managers are process-wide.
    static std::mutex mutex_;
};
