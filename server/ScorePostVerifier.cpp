#include "server/ScorePostVerifier.h"

#include "app/replay/ReplayVerifier.h"
#include "game/replay/ReplayCodec.h"
#include "server/Leaderboards.h"
#include "server/PlayerTokens.h"

namespace {
// The replay written afresh without what does not decide the game (the
// session's seed) and with its frames in their shortest encoding.
std::string Canonical(const Replay& replay) {
    Replay canonical = replay;
    canonical.sessionSeed = 0;
    canonical.frames.clear();
    canonical.frameCount = 0;
    ReplayFrameReader reader(replay);
    ReplayFrameReader::Frame frame;
    float lastTime = 0.0f, lastScale = 1.0f;
    std::vector<ReplayInput> inputs;
    while (reader.Next(frame)) {
        inputs.clear();
        for (int i = 0; i < frame.inputCount; ++i) inputs.push_back(static_cast<ReplayInput>(frame.inputs[i]));
        canonical.AddFrame(frame.frameTime, frame.timeScale, inputs.data(), frame.inputCount, lastTime, lastScale);
    }
    return ReplayCodec::Encode(canonical);
}
}  // namespace

std::mutex ScorePostVerifier::mutex_;

ScorePostVerifier::Verdict ScorePostVerifier::Verify(const std::string& board, std::int64_t postedLength,
                                                     std::string_view replayBytes) {
    Replay replay;
    std::string error;
    if (!ReplayCodec::Decode(replayBytes, replay, error)) return {false, "the replay is refused: " + error};
    const std::string replayBoard = Leaderboards::BoardOf(ToString(replay.area), ToString(replay.difficulty));
    if (replayBoard != board) return {false, "the replay is of the board " + replayBoard + ", not " + board};
    if (replay.result.length != postedLength)
        return {false, "the posted length " + std::to_string(postedLength) + " is not the replay's " +
                           std::to_string(replay.result.length)};
    ReplayVerifier::Outcome outcome;
    {
        std::lock_guard lock(mutex_);
        outcome = ReplayVerifier::Verify(replay, base_);
    }
    if (!outcome.refused.empty()) return {false, "the replay is refused: " + outcome.refused};
    if (!outcome.mismatch.empty()) return {false, "the replay does not play out as posted: " + outcome.mismatch};
    return {true, {}, PlayerTokens::Hash(Canonical(replay))};
}
