#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "game/core/PlayerDirection.h"
#include "game/replay/GameOverCause.h"

// What a player did in one frame besides letting time pass.
enum class ReplayInput : std::uint8_t { Left = 0, Up = 1, Right = 2, Down = 3, Pause = 4, Unpause = 5 };

// How a recorded game ended, and a fingerprint of how it went there.
struct ReplayResult {
    std::int32_t score = 0;
    std::int32_t length = 0;
    GameOverCause cause = GameOverCause::Wall;
    // The scaled game time at the game over.
    double endTime = 0.0;
    // A hash of the head's position after every frame of play.
    std::uint64_t trajectory = 0;

    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

// Everything that decides one game, from the moment it commences to its game
// over: the selection, the layout and start point of the board, the random
// draws' seed, the clocks, then every frame's time and inputs in order.
//
// Frames are kept as a byte stream, one header byte a frame: bit 7 says a new
// frame time (a float) follows, bit 6 a new time scale (a float), bits 0-5
// count the input bytes that follow. A frame with the previous frame's time
// and scale and no input is one byte.
struct Replay {
    static constexpr int kMaxInputsPerFrame = 63;

    Levels area = Levels::Village;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    // The layout the board was built from; index -1 is the board built without level data.
    Levels layoutArea = Levels::Village;
    LevelDifficulty layoutDifficulty = LevelDifficulty::Easy;
    std::int32_t layoutIndex = -1;
    glm::vec3 start{0.0f};
    PlayerDirection startDirection = PlayerDirection::Up;
    // The session's seed (for the record) and the seed the game's draws start from.
    std::uint32_t sessionSeed = 0;
    std::uint32_t gameSeed = 0;
    engine::Engine::ClockState clock;
    // The length of the frame in which the game commenced.
    float commenceFrameTime = 0.0f;
    // A press made before the game commenced that its first frame turns by; -1 for none.
    std::int32_t pendingPress = -1;
    // A game started again on the level of the one before (Again, a restart
    // from the pause) commences with the snake resting since that game's
    // reset, so the listeners that follow its activation come after the
    // level's own; and it carries over the snake's step timer and whether a
    // step was due.
    bool afterReset = false;
    float stepTimer = 0.0f;
    bool stepDue = false;
    std::uint32_t frameCount = 0;
    std::vector<std::uint8_t> frames;
    ReplayResult result;

    // Appends a frame; `lastTime` and `lastScale` carry the previous frame's
    // values between calls (start them at 0 and 1). Allocates nothing while
    // `frames` has room.
    void AddFrame(float frameTime, float timeScale, const ReplayInput* inputs, int inputCount, float& lastTime,
                  float& lastScale);
    // The unscaled play time of all frames, in seconds.
    double PlayTime() const;
};

// Walks a replay's frames in order. Frames were checked when the replay was
// decoded; a stream that ends early reads as finished.
class ReplayFrameReader {
public:
    explicit ReplayFrameReader(const Replay& replay) : replay_(replay) {}

    struct Frame {
        float frameTime = 0.0f;
        float timeScale = 1.0f;
        const std::uint8_t* inputs = nullptr;
        int inputCount = 0;
    };
    // The next frame, or false once every frame has been read.
    bool Next(Frame& frame);
    std::uint32_t FramesRead() const { return read_; }

private:
    const Replay& replay_;
    std::size_t offset_ = 0;
    std::uint32_t read_ = 0;
    float time_ = 0.0f;
    float scale_ = 1.0f;
};
