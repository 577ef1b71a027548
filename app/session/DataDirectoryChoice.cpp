/*
 * Decides whether a run gets a data directory and has it prepared.
 */
#include "app/session/DataDirectoryChoice.h"

std::optional<std::string> ChooseDataDirectory(const CommandLine& line,
                                               const engine::DataDirectory::EnvironmentLookup& environment) {
    const bool windowed = line.backend == CommandLine::Backend::Sdl && !line.script && !line.replay;
    if (!line.dataDir && !windowed) return std::nullopt;
    // An empty path leaves the choice to Prepare; runs that need no directory have already
    // returned.
    const std::filesystem::path dir = engine::DataDirectory::Prepare(line.dataDir.value_or(""), environment);
    if (dir.empty()) return std::nullopt;
    return dir.string();
}
