/*
 * Picks the folder for saved data from an explicit path or the environment, then creates it.
 * Resolve touches no files and takes the environment as a function, so its result depends on its
 * arguments alone. Prepare adds the disk work and logs problems instead of returning them.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kAppFolder = "zorbly";

// Treats a variable set to nothing as unset; an empty HOME would otherwise yield the relative path
// .local/share.
std::optional<std::string> NonEmpty(const DataDirectory::EnvironmentLookup& environment, const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}
}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& explicitDir,
                                             const EnvironmentLookup& environment) {
    // Used exactly as given, without the application folder added.
    if (!explicitDir.empty()) return explicitDir;
    // A relative XDG_DATA_HOME is invalid by the XDG convention and is ignored.
    if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / kAppFolder;
    if (auto home = NonEmpty(environment, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    return {};
}

std::filesystem::path DataDirectory::Prepare(const std::filesystem::path& explicitDir,
                                             const EnvironmentLookup& environment) {
    std::filesystem::path dir = Resolve(explicitDir, environment);
    if (dir.empty()) {
        Log::Error("no data directory: --data-dir was not given and neither XDG_DATA_HOME nor HOME is set; "
                   "nothing will be saved");
        return dir;
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A lack of error is not taken as proof: a plain file in the folder's place is reported as
    // not_a_directory.
    if (!error && !std::filesystem::is_directory(dir, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) Log::Error("cannot create data directory \"" + dir.string() + "\": " + error.message());
    // Returned even after a failed creation, so a non-empty result does not show that the folder
    // exists.
    return dir;
}

std::optional<std::string> DataDirectory::SystemEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace engine
