#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// Counts the files written into place, so a platform that must copy the
// data directory to lasting storage (a browser's) sees when there is
// something new to copy.
class FileWrites {
public:
    static void Note() { count_.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t Count() { return count_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace engine
