/*
 * Plays a replay through ReplayVerifier with a GhostRecorder attached, and returns the recorder's
 * track only when the outcome shows no mismatch and the track has samples.
 */
#include "app/replay/GhostTracer.h"

#include "app/replay/ReplayVerifier.h"
#include "engine/core/Engine.h"
#include "game/replay/GhostRecorder.h"

std::shared_ptr<const GhostTrack> TraceGhost(const Replay& replay, const SessionOptions& base, std::string& problem) {
    std::shared_ptr<GhostTrack> track;
    // Sharing the track keeps it alive after Verify's session is gone.
    const ReplayVerifier::Outcome outcome = ReplayVerifier::Verify(replay, base, [&track](engine::Engine& engine) {
        track = engine.CreateObject("GhostRecorder").AddComponent<GhostRecorder>().Track();
    });
    problem = outcome.mismatch;
    if (!problem.empty() || !track || track->samples.empty()) {
        if (problem.empty()) problem = "the recorded game never commences";
        return nullptr;
    }
    return track;
}
