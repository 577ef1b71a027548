#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whole-file reads and crash-safe whole-file writes for the small files the
// game keeps in its data directory.
class AtomicFile {
public:
    enum class ReadStatus { Missing, Read, Failed };

    // Reads the whole regular file into `bytes`; on failure `failure` says why.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes, std::string& failure);
    // Replaces the file with `text`: written to a temporary file in the same
    // directory, flushed to disk and renamed over the old one, so a crash
    // leaves the old file or the new one, never a torn one. False with
    // `failure` naming the step and the reason.
    static bool Write(const std::filesystem::path& path, const std::string& text, std::string& failure);
    // Moves a damaged file out of the way to "<path>.damaged-<n>" (the first
    // free n), so nothing in it is lost; the new path, or nothing with
    // `failure` set.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& failure);
};

}  // namespace engine
