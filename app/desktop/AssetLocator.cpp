/*
 * Builds an ordered list of candidate folders from the program's path and the environment, and
 * returns the first one that passes the content check. Each failed candidate adds a line to the
 * error text, which a successful search leaves untouched. The environment comes in as a function,
 * so the search itself does not read the process's variables.
 */
#include "app/desktop/AssetLocator.h"

#include <system_error>

namespace {

// What a data folder lacks, or empty when it is complete.
std::string Lack(const std::filesystem::path& dir) {
    // With an error_code the checks return false for a path that cannot be examined, instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return "no such folder";
    if (!std::filesystem::is_regular_file(dir / "levels" / "levels.json", error)) return "no levels/levels.json";
    if (!std::filesystem::is_directory(dir / "sounds", error)) return "no sounds/ folder";
    return {};
}

}  // namespace

std::vector<AssetLocator::Place> AssetLocator::Places(const std::filesystem::path& program,
                                                      const engine::DataDirectory::EnvironmentLookup& environment) {
    std::vector<Place> places;
    // An empty path, as RunningProgram returns on failure, leaves just the environment variable to
    // try.
    if (!program.empty()) {
        const std::filesystem::path bin = program.parent_path();
        // Folds any ".." in the joined path by text alone, so the folder need not exist yet.
        places.push_back({(bin / ZORBLY_INSTALLED_DATA).lexically_normal(), "installed next to the program"});
        places.push_back({bin / "assets", "the build tree"});
    }
    if (auto dir = environment("ZORBLY_DATA_DIR"); dir && !dir->empty())
        places.push_back({std::filesystem::path(*dir), "ZORBLY_DATA_DIR"});
    return places;
}

std::optional<std::filesystem::path> AssetLocator::Find(const std::filesystem::path& program,
                                                        const engine::DataDirectory::EnvironmentLookup& environment,
                                                        std::string& error) {
    std::string looked;
    for (const Place& place : Places(program, environment)) {
        const std::string lack = Lack(place.dir);
        if (lack.empty()) return place.dir;
        looked += "\n  " + place.dir.string() + " (" + place.source + "): " + lack;
    }
    // Places adds no entry for an unset or empty variable, so the message has to mention it
    // separately.
    const auto named = environment("ZORBLY_DATA_DIR");
    error = "cannot find the game's data (levels and sounds). Looked in:" + looked +
            (named && !named->empty() ? "" : "\n  ZORBLY_DATA_DIR is not set") +
            "\nReinstall the game, or set ZORBLY_DATA_DIR to the folder that holds levels/ and sounds/.";
    return std::nullopt;
}

std::filesystem::path AssetLocator::RunningProgram() {
    std::error_code error;
    // On Linux this link leads to the running executable, whatever the working directory or the
    // name it was started by.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program;
}
