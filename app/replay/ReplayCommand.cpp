/*
 * Loads a replay, checks its layout against the level data, then either hands it to the window
 * player or verifies it headless and turns the outcome into an exit code.
 */
#include "app/replay/ReplayCommand.h"

#include <ostream>

#include "app/replay/ReplayVerifier.h"
#include "app/replay/ReplayWindow.h"
#include "game/levels/LevelDataLoader.h"
#include "game/replay/ReplayCodec.h"
#include "game/replay/ReplayFile.h"

int RunReplay(const CommandLine& line, SessionOptions options, std::ostream& out, std::ostream& err) {
    Replay replay;
    std::string error;
    if (!ReplayFile::Load(*line.replay, replay, error)) {
        err << "zorbly: " << error << "\n";
        return 2;
    }
    // The window path does not call FitsLevels itself, so this check has to come before the
    // backend is chosen. Level data that does not parse skips it.
    if (const auto levels = LevelDataLoader::ParseFile(options.levelData).data;
        levels && !ReplayCodec::FitsLevels(replay, *levels, error)) {
        err << "zorbly: the replay " << *line.replay << " is refused: " << error << "\n";
        return 2;
    }
    const std::string board = "area=" + ToString(replay.area) + " difficulty=" + ToString(replay.difficulty);
    if (line.backend != CommandLine::Backend::Headless) return RunReplayWindow(line, options, replay, out, err);
    const ReplayVerifier::Outcome outcome = ReplayVerifier::Verify(replay, options);
    // Tested before the mismatch, which Verify also fills in on a refusal, so that the exit code
    // is 2 and not 1.
    if (!outcome.refused.empty()) {
        err << "zorbly: the replay " << *line.replay << " is refused: " << outcome.refused << "\n";
        return 2;
    }
    out << "replay: " << board << " " << ReplayVerifier::Describe(outcome.result) << " frames=" << outcome.overAtFrame
        << "\n";
    if (!outcome.mismatch.empty()) {
        out << "replay differs from the recorded game: " << outcome.mismatch << "\n";
        return 1;
    }
    out << "replay reproduces the recorded game\n";
    return 0;
}
