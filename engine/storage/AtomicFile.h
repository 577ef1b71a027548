#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and crash-safe whole-file writes for the small files the
// game keeps in its data directory.
class AtomicFile {
public:
    enum class ReadStatus { Missing, Read, Failed };

    // The largest file Read takes unless told otherwise: far above anything
    // the game writes, far below what would strain a phone's memory.
    static constexpr std::size_t kMaxReadBytes = 4u << 20;
    // A temporary file of a write older than this was left by a process
    // that was killed or crashed: no write takes that long.
    static constexpr std::chrono::minutes kStaleAge{10};

    // Reads the whole regular file into `bytes`; on failure `failure` says
    // why. Anything but a regular file (a FIFO, a device, a directory) is
    // refused without blocking, and so is a file larger than `maxBytes`,
    // before it is read.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes, std::string& failure,
                           std::size_t maxBytes = kMaxReadBytes);
    // Replaces the file with `text`: written to a temporary file in the same
    // directory ("<name>.tmp-" and six random characters, created
    // exclusively, so nothing planted there is followed or overwritten),
    // flushed to disk and renamed over the old one, so a crash leaves the old
    // file or the new one, never a torn one. False with `failure` naming the
    // step and the reason.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& failure);
    // Whether `name` is one of Write's temporary files.
    static bool IsTemporaryName(const std::string& name);
    // Removes Write's temporary files in `directory` last changed more than
    // kStaleAge ago (left by a write that never finished), and returns the
    // paths removed; what cannot be removed is named in `failures`.
    static std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& directory,
                                                                     std::vector<std::string>& failures);
    // Moves a damaged file out of the way to "<path>.damaged-<n>" (the first
    // free n), so nothing in it is lost; the new path, or nothing with
    // `failure` set.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& failure);
};

}  // namespace engine
