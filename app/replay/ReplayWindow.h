#pragma once
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"
#include "game/replay/Replay.h"

// Plays a replay back in the window at its recorded pace: Space or P pauses
// and resumes, Right or + doubles the speed (up to 16x), Left or - halves it,
// Escape leaves. Offscreen, it plays at full speed and returns at the end.
int RunReplayWindow(const CommandLine& line, SessionOptions options, const Replay& replay, std::ostream& out,
                    std::ostream& err);
