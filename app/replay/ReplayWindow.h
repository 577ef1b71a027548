#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"
#include "game/replay/Replay.h"

class PlatformRig;

// A replay to show, with a line about it drawn over the board ("Ann, length
// 23"); an empty caption draws none.
struct ShownReplay {
    Replay replay;
    std::string caption;
};

// Plays replays back one after the other in the rig's window at their
// recorded pace, with the keys of ReplayShow; Enter goes on to the next one
// and Escape leaves them all. Offscreen, each plays at full speed. Returns
// false when the window was closed (the run should end).
bool PlayReplaysInWindow(PlatformRig& rig, SessionOptions options, const std::vector<ShownReplay>& replays,
                         std::ostream& out);

// `zorbly --replay FILE` in a window or offscreen: one replay, then the program ends.
int RunReplayWindow(const CommandLine& line, SessionOptions options, const Replay& replay, std::ostream& out,
                    std::ostream& err);
