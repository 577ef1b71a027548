#pragma once
#include <cstdint>
#include <string>

#include "app/session/GameSession.h"
#include "game/replay/Replay.h"

// Plays a replay again, headless, in a session of its own made from `base`
// (its level data; nothing is saved), and says whether the game it plays
// ends as recorded: the same score, length, cause, game time and path of the
// head, at the replay's last frame.
class ReplayVerifier {
public:
    struct Outcome {
        // Empty when the game was reproduced; else what differs.
        std::string mismatch;
        ReplayResult result;
        bool over = false;
        std::uint32_t overAtFrame = 0;
        // A hash of the cells the head went through, in order, each once
        // however many frames it stood there: the game's path, blind to how
        // its frames and pauses were cut.
        std::uint64_t path = 0;
    };

    static Outcome Verify(const Replay& replay, SessionOptions base);
    // One line naming a result's score, length, cause and game time.
    static std::string Describe(const ReplayResult& result);
};
