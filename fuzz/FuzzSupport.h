#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "engine/base/Log.h"

namespace fuzz_support {

// Swallows every log line: a fuzzer's inputs are bad on purpose.
class DiscardingSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view) override {}
};

inline void DiscardLog() {
    static DiscardingSink sink;
    engine::Log::SetSink(&sink);
}

// One scratch directory per fuzzing process, on a memory file system when
// there is one, so flushes to disk cost nothing.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zorbly-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

// The source tree's assets (level data, screens).
inline std::string Asset(const std::string& relative) { return std::string(ZORBLY_SOURCE_DIR) + "/assets/" + relative; }

}  // namespace fuzz_support
