#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/session/GameSession.h"
#include "game/levels/LevelBuilderData.h"
#include "game/replay/Replay.h"

// Decides whether a posted score was played: the replay must decode within
// the limits, be of the board it is posted to, name a layout that board
// offers in the server's own level data and one of that layout's start
// points, hold the recorder's values where only the recorder's can stand,
// have no more frames than its play time can hold, and, played again
// headless with the game's own code, end as recorded with the posted length.
//
// The game's managers are process-wide, so one verifier plays one replay at
// a time in its process: the server runs verifiers in worker processes.
class ScorePostVerifier {
public:
    // More frames than this per second of play were not drawn by the game.
    static constexpr double kMaxFramesPerSecond = 1000.0;

    struct Verdict {
        bool accepted = false;
        // Why the post is refused, in words a player can read.
        std::string reason;
        // Of an accepted game: its identity, the SHA-256 in hex of what
        // decides it (board, layout, start, game seed and the path the head
        // took), the same however its file was written, so a game is posted once.
        std::string fingerprint;
        // Whether the replay was played (it passed the checks made before playing).
        bool played = false;
    };

    // Reads the level data of `base` (the server's own); null with `error`
    // set when it is refused.
    static std::unique_ptr<ScorePostVerifier> Create(SessionOptions base, std::string& error);

    Verdict Verify(const std::string& board, std::int64_t postedLength, std::string_view replayBytes);
    // The checks made before the replay is played: why it is refused, or empty.
    std::string CheckBeforePlaying(const std::string& board, std::int64_t postedLength, const Replay& replay) const;

private:
    ScorePostVerifier(SessionOptions base, std::shared_ptr<const LevelBuilderNS::LevelBuilderData> levels)
        : base_(std::move(base)), levels_(std::move(levels)) {}
    // The layout's start point the replay starts at; -1 when it names no
    // layout of its board, or none of that layout's start points.
    int StartPointOf(const Replay& replay, std::string& why) const;

    SessionOptions base_;
    std::shared_ptr<const LevelBuilderNS::LevelBuilderData> levels_;
};
