#pragma once
#include <iosfwd>
#include <optional>

#include "app/session/GameSession.h"

// Plays games with the autopilot, headless, and reports each one on a line:
// area, difficulty, score, length, fruits eaten, bombs placed, cause of death
// and game seconds; then a summary. The same seed gives the same output.
class AutoplayRun {
public:
    struct Options {
        int games = 1;
        std::optional<Levels> area;             // none: both areas in turn
        std::optional<LevelDifficulty> difficulty;  // none: every difficulty in turn
        float frameTime = 1.0f / 60.0f;
        // A game still running after this much game time is ended and reported as such.
        double gameTimeLimit = 900.0;
        // Every game is the day's game, started from the daily challenge's window.
        bool daily = false;
    };

    // Returns the process exit code.
    static int Run(GameSession& session, const Options& options, std::ostream& out);
};
