#include "app/WindowedGame.h"

#include <ostream>

int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err) {
    (void)line;
    (void)options;
    (void)area;
    (void)difficulty;
    (void)out;
    err << "zorbly: the window is not built yet; use --headless --autoplay or --script FILE.\n";
    return 1;
}
