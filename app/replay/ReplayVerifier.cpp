#include "app/replay/ReplayVerifier.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/levels/LevelBuilder.h"
#include "game/replay/ReplayCodec.h"
#include "game/replay/ReplayPlayer.h"

namespace {
// A game that has not commenced after this many frames never will.
constexpr int kMaxCommenceFrames = 10000;
}

std::string ReplayVerifier::Describe(const ReplayResult& result) {
    char line[160];
    std::snprintf(line, sizeof line, "score=%d length=%d death=%s seconds=%.3f", result.score, result.length,
                  ToString(result.cause).c_str(), result.endTime);
    return line;
}

ReplayVerifier::Outcome ReplayVerifier::Verify(const Replay& replay, SessionOptions base) {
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
    const LevelBuilder* builder = engine.FindActiveBehaviour<LevelBuilder>();
    if (builder && builder->LevelBuilderData &&
        !ReplayCodec::FitsLevels(replay, *builder->LevelBuilderData, outcome.refused)) {
        outcome.mismatch = "the replay is refused: " + outcome.refused;
        return outcome;
    }
    ReplayPlayer& player = engine.CreateObject("ReplayPlayer").AddComponent<ReplayPlayer>();
    player.Prepare(replay);
    engine.SetEventPump([&player] { player.ApplyInputs(); });
    session.StartGame();
    for (int frame = 0; !player.Commenced(); ++frame) {
        if (frame == kMaxCommenceFrames) {
            outcome.mismatch = "the recorded game never commences";
            return outcome;
        }
        session.Advance(replay.commenceFrameTime);
    }
    for (float dt = player.BeginFrame(); dt >= 0.0f && !player.Over(); dt = player.BeginFrame()) session.Advance(dt);
    outcome.over = player.Over();
    outcome.overAtFrame = player.OverAtFrame();
    outcome.result = player.Result();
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
