#pragma once
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"

// `zorbly --replay FILE`: headless, checks that the replay plays out as
// recorded and prints the result (exit 1 when it differs, 2 when the file is
// refused); in a window or offscreen, plays it back with pause and speed-up.
int RunReplay(const CommandLine& line, SessionOptions options, std::ostream& out, std::ostream& err);
