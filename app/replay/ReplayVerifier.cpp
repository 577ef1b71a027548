/*
 * Plays a replay to its end without a window and compares the game's ending with the recorded one.
 * Verify clears the options that save, draw or sound, sets the recorded seed and lets ReplayPlayer
 * feed the inputs. It waits for the game to commence, then advances by the recorded frame times
 * until the game is over or the frames run out. PathHash follows the head meanwhile, and its value
 * goes out with the outcome.
 */
#include "app/replay/ReplayVerifier.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/Metrics.h"
#include "game/levels/LevelBuilder.h"
#include "game/replay/ReplayCodec.h"
#include "game/replay/ReplayPlayer.h"

namespace {
// A game that has not commenced after this many frames never will.
constexpr int kMaxCommenceFrames = 10000;

// Follows the head from cell to cell.
class PathHash {
public:
    // Rounds the head's position to the nearest cell and hashes it only when the cell changes, so
    // positions of 2.1 and 2.4 cells in a row count as column 2 once. Without a player or its
    // first child, nothing is added.
    void Sample() {
        GameManager* manager = GameManager::Instance();
        engine::SceneObject* snake = manager ? manager->player.Get() : nullptr;
        if (!snake || snake->GetTransform().ChildCount() == 0) return;
        const glm::vec3 head = snake->GetTransform().GetChild(0)->Position();
        const auto column = static_cast<std::int64_t>(std::lround(head.x / Metrics::NODE_LEN));
        const auto row = static_cast<std::int64_t>(std::lround(head.y / Metrics::NODE_LEN));
        if (any_ && column == column_ && row == row_) return;
        any_ = true;
        column_ = column;
        row_ = row;
        for (std::int64_t value : {column, row}) {
            // Bytes are taken lowest first by shifting, so the hash does not depend on the
            // machine's byte order.
            for (int i = 0; i < 8; ++i) {
                hash_ ^= static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
                hash_ *= 1099511628211ull;
            }
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
    std::int64_t column_ = 0;
    std::int64_t row_ = 0;
    // Set by the first sample; without it a path starting in cell (0, 0) would lose that cell, as
    // column_ and row_ start there.
    bool any_ = false;
};
}  // namespace

std::string ReplayVerifier::Describe(const ReplayResult& result) {
    char line[160];
    std::snprintf(line, sizeof line, "score=%d length=%d death=%s seconds=%.3f", result.score, result.length,
                  ToString(result.cause).c_str(), result.endTime);
    return line;
}

ReplayVerifier::Outcome ReplayVerifier::Verify(const Replay& replay, SessionOptions base,
                                               const std::function<void(engine::Engine&)>& attach) {
    base.dataDir.reset();
    base.soundsDir.clear();
    base.echoLog = false;
    base.recordReplays = false;
    base.renderer = nullptr;
    base.fonts = nullptr;
    base.audio = nullptr;
    base.seed = replay.sessionSeed;
    GameSession session(base);
    engine::Engine& engine = session.Engine();
    Outcome outcome;
    // Without a builder or its data the layout is not checked, and the replay is played as it is.
    const LevelBuilder* builder = engine.FindActiveBehaviour<LevelBuilder>();
    if (builder && builder->LevelBuilderData &&
        !ReplayCodec::FitsLevels(replay, *builder->LevelBuilderData, outcome.refused)) {
        outcome.mismatch = "the replay is refused: " + outcome.refused;
        return outcome;
    }
    ReplayPlayer& player = engine.CreateObject("ReplayPlayer").AddComponent<ReplayPlayer>();
    player.Prepare(replay);
    if (attach) attach(engine);
    engine.SetEventPump([&player] { player.ApplyInputs(); });
    session.StartGame();
    for (int frame = 0; !player.Commenced(); ++frame) {
        if (frame == kMaxCommenceFrames) {
            outcome.mismatch = "the recorded game never commences";
            return outcome;
        }
        session.Advance(replay.commenceFrameTime);
    }
    PathHash path;
    // The starting cell is taken before a frame can move the head.
    path.Sample();
    // A negative frame time means the recorded frames have run out. Over is asked before each
    // Advance, so a finished game is not advanced again.
    for (float dt = player.BeginFrame(); dt >= 0.0f && !player.Over(); dt = player.BeginFrame()) {
        session.Advance(dt);
        path.Sample();
    }
    outcome.path = path.Value();
    outcome.over = player.Over();
    outcome.overAtFrame = player.OverAtFrame();
    outcome.result = player.Result();
    // Only the first check that fails is reported: a game over at frame 900 of 1000 names the
    // frames even if its length differs too.
    if (!outcome.over)
        outcome.mismatch = "the replay ends before its game does";
    else if (outcome.overAtFrame != replay.frameCount)
        outcome.mismatch = "the game ends at frame " + std::to_string(outcome.overAtFrame) + ", not at the replay's last (" +
                           std::to_string(replay.frameCount) + ")";
    else if (outcome.result.length != replay.result.length)
        outcome.mismatch = "the game ends with length " + std::to_string(outcome.result.length) + ", not the recorded " +
                           std::to_string(replay.result.length);
    else if (!(outcome.result == replay.result))
        outcome.mismatch = "the game plays differently (" + Describe(outcome.result) + ", recorded " +
                           Describe(replay.result) + ")";
    return outcome;
}
