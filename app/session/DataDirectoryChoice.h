#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/storage/DataDirectory.h"

// Where a run keeps its preferences and screenshots, created when missing:
// the --data-dir directory when given; else, for the game in a window, the
// player's data directory ($XDG_DATA_HOME/zorbly, else
// ~/.local/share/zorbly); else none, and headless, offscreen, scripted and
// replay runs keep everything in memory. None as well when no directory can be
// named (reported).
std::optional<std::string> ChooseDataDirectory(
    const CommandLine& line,
    const engine::DataDirectory::EnvironmentLookup& environment = engine::DataDirectory::SystemEnvironment);
