// Puts arbitrary bytes in place of the preferences file and opens a store on
// it. Whatever the file held, the store must open, keep a value set after
// opening across a reopening, and keep any file it moved aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

class DiscardingSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view) override {}
};

// One scratch directory per fuzzing process, on a memory file system when
// there is one, so the store's flushes to disk cost nothing.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zorbly-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Empty(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DiscardingSink sink;
    engine::Log::SetSink(&sink);
    const std::filesystem::path& dir = Scratch();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(dir / engine::PreferenceStore::kFileName, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    {
        engine::PreferenceStore store(dir);
        (void)store.GetInt("MusicState", 1);
        store.SetInt("fuzzMarker", 1234);
    }
    const engine::PreferenceStore reopened(dir);
    if (reopened.GetInt("fuzzMarker", 0) != 1234) std::abort();
    const std::filesystem::path aside = dir / (std::string(engine::PreferenceStore::kFileName) + ".damaged-1");
    if (std::filesystem::exists(aside) && Read(aside) != bytes) std::abort();
    Empty(dir);
    return 0;
}
