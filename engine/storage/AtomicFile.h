#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes whole files so that a crash or a power cut leaves the old file or
// the new one, never a torn one: the bytes go to a temporary file in the same
// directory, are flushed to disk and renamed over the target, and the rename
// is flushed too.
class AtomicFile {
public:
    // Returns an empty string on success, else what failed and why.
    static std::string Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace engine
