#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataDirectory.h"

// Finds the folder of the game's data (levels/levels.json and the sounds/)
// at run time, so the program can be installed, moved or packaged. Places
// looked in, in order:
//  1. next to the program in the installed layout (bin/zorbly finds
//     share/games/zorbly);
//  2. the build tree, where the build gathers the data beside the program
//     (build/zorbly finds build/assets);
//  3. the folder ZORBLY_DATA_DIR names.
class AssetLocator {
public:
    struct Place {
        std::filesystem::path dir;
        std::string source;  // how the place was found, for messages
    };

    // The places, in order, for a program at `program`; an unset or empty
    // ZORBLY_DATA_DIR adds nothing.
    static std::vector<Place> Places(const std::filesystem::path& program,
                                     const engine::DataDirectory::EnvironmentLookup& environment);
    // The first place that holds the data. Nothing when none does, with
    // `error` naming every place looked in and what each lacks.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& program,
                                                     const engine::DataDirectory::EnvironmentLookup& environment,
                                                     std::string& error);
    // The running program's own file; empty when the system cannot tell.
    static std::filesystem::path RunningProgram();
};
