#pragma once
#include <memory>
#include <string>

#include "app/session/GameSession.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/Replay.h"

// The track of a recorded game's snake, for a race's ghost: the replay is
// played again headless in a session of its own (as ReplayVerifier does, so
// no other session may be running) with a ghost recorder on. Null, with the
// reason, when the replay does not play out as recorded.
std::shared_ptr<const GhostTrack> TraceGhost(const Replay& replay, const SessionOptions& base, std::string& problem);
