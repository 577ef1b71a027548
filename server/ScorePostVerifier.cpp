/*
 * Decides whether a posted replay earns the length claimed for it. Create loads the level data
 * once; Verify then decodes the bytes, compares the replay with the post and the level data, and
 * only then hands it to ReplayVerifier. The first step that fails ends the work with its reason.
 * An accepted replay gets a hash of what defines the game, built partly from the path that
 * ReplayVerifier reports.
 */
#include "server/ScorePostVerifier.h"

#include <cmath>

#include "app/replay/ReplayVerifier.h"
#include "game/core/Metrics.h"
#include "game/levels/LevelDataLoader.h"
#include "game/replay/ReplayCodec.h"
#include "server/Leaderboards.h"
#include "server/PlayerTokens.h"

namespace {

// Frames a game may draw before its first second of play counts.
constexpr double kFrameAllowance = 600.0;
// How far a recorded clock may stray from its own sums (float rounding).
constexpr double kClockTolerance = 1e-6;

// The recorder's clock at the moment a game commences: running at normal
// speed, its physics time and backlog adding up to its game time, and no
// more game time than real time.
bool RecorderClock(const Replay& replay) {
    const engine::Engine::ClockState& clock = replay.clock;
    // The tolerance grows with the clock: at 1000 seconds it is 0.001, and below one second it
    // stays at 0.000001.
    const double slack = kClockTolerance * std::max(1.0, clock.time);
    // A NaN in any of these values makes its comparison false, so such a clock is refused.
    return clock.timeScale == 1.0f && clock.physicsTime >= 0.0 &&
           std::abs(clock.physicsTime + clock.physicsBacklog - clock.time) <= slack &&
           clock.unscaledTime + slack >= clock.time && replay.commenceFrameTime > 0.0f;
}

// Built from the game and not the file's bytes, so two files of the same game give one hash. The
// labels keep numbers apart: layout 1 with start 12 differs from layout 11 with start 2. Changing
// this text changes the hashes, and stored ones would no longer match.
std::string Identity(const std::string& board, const Replay& replay, int startPoint, std::uint64_t path) {
    const std::string decided = board + "|layout " + std::to_string(replay.layoutIndex) + "|start " +
                                std::to_string(startPoint) + "|seed " + std::to_string(replay.gameSeed) + "|path " +
                                std::to_string(path) + "|length " + std::to_string(replay.result.length);
    return PlayerTokens::Hash(decided);
}

}  // namespace

std::unique_ptr<ScorePostVerifier> ScorePostVerifier::Create(SessionOptions base, std::string& error) {
    const LevelDataLoadResult loaded = LevelDataLoader::ParseFile(base.levelData);
    if (!loaded.data) {
        error = "the level data " + base.levelData + " is refused";
        if (!loaded.errors.empty()) error += ": " + loaded.errors.front();
        return nullptr;
    }
    return std::unique_ptr<ScorePostVerifier>(new ScorePostVerifier(std::move(base), loaded.data));
}

int ScorePostVerifier::StartPointOf(const Replay& replay, std::string& why) const {
    if (replay.layoutArea != replay.area || replay.layoutDifficulty != replay.difficulty || replay.layoutIndex < 0) {
        why = "the replay's board was not built from a layout of its board";
        return -1;
    }
    // Areas are numbered from 1. An area of 0 becomes -1 and, as an unsigned value, a huge index
    // that the size test below refuses.
    const auto areaIndex = static_cast<std::size_t>(static_cast<int>(replay.area) - 1);
    const auto difficulty = static_cast<std::size_t>(replay.difficulty);
    if (areaIndex >= levels_->Areas.size() || difficulty >= levels_->Areas[areaIndex].numberOfLevels.size()) {
        why = "the server has no layouts for this board";
        return -1;
    }
    const LevelBuilderNS::Area& area = levels_->Areas[areaIndex];
    // An area keeps the layouts of all its difficulties in one list, the easier first. With counts
    // 5, 7 and 4, layout 3 of difficulty 2 is at 5 + 7 + 3 = 15.
    std::int64_t first = 0;
    for (std::size_t d = 0; d < difficulty; ++d) first += area.numberOfLevels[d];
    const std::int64_t count = area.numberOfLevels[difficulty];
    const std::int64_t index = first + replay.layoutIndex;
    // The first test stops a layout number from running into the next difficulty, the second
    // covers a list shorter than its counts say.
    if (replay.layoutIndex >= count || index >= static_cast<std::int64_t>(area.Levels.size())) {
        why = "the board offers no layout " + std::to_string(replay.layoutIndex);
        return -1;
    }
    const LevelBuilderNS::Level& level = area.Levels[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < level.SpawningPoint.size(); ++i) {
        const LevelBuilderNS::SpawningPoint& point = level.SpawningPoint[i];
        // Compared exactly, with no tolerance, so the replay must carry the very values of the
        // level data. Of two identical points the first wins, which keeps the index in Identity
        // stable.
        if (replay.start.x == point.Position.x && replay.start.y == point.Position.y &&
            replay.start.z == Metrics::DEFAULT_HEIGHT && replay.startDirection == point.Direction)
            return static_cast<int>(i);
    }
    why = "the replay does not start at a start point of layout " + std::to_string(replay.layoutIndex);
    return -1;
}

// Gives the reason for a refusal, or an empty text when all checks pass. The board is compared
// first, so the layout lookup that follows, which uses the replay's own area and difficulty,
// concerns the posted board.
std::string ScorePostVerifier::CheckBeforePlaying(const std::string& board, std::int64_t postedLength,
                                                  const Replay& replay) const {
    const std::string replayBoard = Leaderboards::BoardOf(ToString(replay.area), ToString(replay.difficulty));
    if (replayBoard != board) return "the replay is of the board " + replayBoard + ", not " + board;
    if (replay.result.length != postedLength)
        return "the posted length " + std::to_string(postedLength) + " is not the replay's " +
               std::to_string(replay.result.length);
    std::string why;
    if (StartPointOf(replay, why) < 0) return why;
    if (!RecorderClock(replay)) return "the replay's clock is not one the game records";
    // A play time of 0 still allows 600 frames, and each second played adds kMaxFramesPerSecond.
    if (replay.frameCount > kMaxFramesPerSecond * replay.PlayTime() + kFrameAllowance)
        return "the replay has more frames than its play time holds";
    return {};
}

ScorePostVerifier::Verdict ScorePostVerifier::Verify(const std::string& board, std::int64_t postedLength,
                                                     std::string_view replayBytes) {
    Replay replay;
    std::string error;
    if (!ReplayCodec::Decode(replayBytes, replay, error)) return {false, "the replay is refused: " + error};
    if (std::string why = CheckBeforePlaying(board, postedLength, replay); !why.empty()) return {false, why};
    const ReplayVerifier::Outcome outcome = ReplayVerifier::Verify(replay, base_);
    if (!outcome.refused.empty()) return {false, "the replay is refused: " + outcome.refused};
    // Unlike a refusal, a mismatch sets the verdict's last field to true, as acceptance does; the
    // returns above leave it at its default.
    if (!outcome.mismatch.empty())
        return {false, "the replay does not play out as posted: " + outcome.mismatch, {}, true};
    // The same lookup already succeeded in CheckBeforePlaying, so its message is not needed.
    std::string ignored;
    return {true, {}, Identity(board, replay, StartPointOf(replay, ignored), outcome.path), true};
}
