#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The directory where everything the game saves lives (preferences,
// screenshots, local leaderboards).
class DataDirectory {
public:
    // Returns the value of an environment variable, or nothing when it is unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    // Picks the directory without touching the file system: `explicitDir`
    // (from --data-dir) when not empty, else $XDG_DATA_HOME/zorbly when that
    // is an absolute path, else $HOME/.local/share/zorbly. Returns an empty
    // path when none of them is available.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDir,
                                         const EnvironmentLookup& environment);

    // Resolves the directory and creates it (with its parents) when missing.
    // A directory that cannot be created is reported as an error and its path
    // is still returned, so the caller's stores report their own failures and
    // keep their values in memory. When nothing resolves, the error is
    // reported and the empty path returned means "nowhere to save".
    static std::filesystem::path Prepare(const std::filesystem::path& explicitDir,
                                         const EnvironmentLookup& environment = SystemEnvironment);

    // Reads the process environment.
    static std::optional<std::string> SystemEnvironment(const std::string& name);
};

}  // namespace engine
