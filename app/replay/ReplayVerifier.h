#pragma once
#include <cstdint>
#include <functional>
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
        // Empty when the game was reproduced; else what differs, or why the
        // replay cannot be played at all.
        std::string mismatch;
        // Set when the replay is refused: its layout is none of the level data's.
        std::string refused;
        ReplayResult result;
        bool over = false;
        std::uint32_t overAtFrame = 0;
        // A hash of the cells the head went through, in order, each once
        // however many frames it stood there: the game's path, blind to how
        // its frames and pauses were cut.
        std::uint64_t path = 0;
    };

    // `attach` (when set) adds its behaviours to the session before the game starts.
    static Outcome Verify(const Replay& replay, SessionOptions base,
                          const std::function<void(engine::Engine&)>& attach = {});
    // One line naming a result's score, length, cause and game time.
    static std::string Describe(const ReplayResult& result);
};
