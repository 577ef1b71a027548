#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/levels/LevelBuilderData.h"
#include "game/replay/Replay.h"

// The replay file format: a small little-endian binary record that starts
// with "ZRPL" and a format version and ends with a CRC-32 of everything
// before it. Decoding checks every field, so a damaged file, a file of a
// newer format or one outside the limits is refused with a message naming
// what is wrong, never half read.
class ReplayCodec {
public:
    // Format 2 adds what a game started again carries over; a format 1 file reads as a first game.
    static constexpr std::uint16_t kFormatVersion = 2;
    // The longest step timer a game can carry over, in scaled seconds.
    static constexpr float kMaxStepTimer = 10.0f;
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::uint32_t kMaxFrames = 1'000'000;
    // Unscaled seconds of play, frames included while paused.
    static constexpr double kMaxPlayTime = 3600.0;
    // The clocks a session can reach, in seconds: decades.
    static constexpr double kMaxClock = 1.0e9;

    static std::string Encode(const Replay& replay);
    // Fills `replay` and returns true, or returns false and sets `error`.
    // Every field is bounded: known names, a layout index of -1 (the board
    // built without level data) or more, a start on the board, finite clocks
    // from 0 to kMaxClock.
    static bool Decode(std::string_view bytes, Replay& replay, std::string& error);
    // Whether the replay's layout is one of the level data's: an index among
    // the layouts of its area and difficulty. False with `error` set when not.
    static bool FitsLevels(const Replay& replay, const LevelBuilderNS::LevelBuilderData& levels, std::string& error);
};
