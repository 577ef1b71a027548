#pragma once
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

// The games' files in the data directory: each game over leaves a
// screenshot named by CaptureFileName, and files of the same name beside it
// (its replay). Every game gets a name of its own, and the directory keeps
// the newest games only. Files of any other name are never touched.
class CaptureArchive {
public:
    // How many games' files the data directory keeps.
    static constexpr std::size_t kKeptGames = 50;

    // The path for a capture taken at `local`: its time's name, or that name
    // with "-2", "-3" and so on when a file (not a directory) of that name
    // exists or `taken` says it is spoken for (queued or written before).
    static std::filesystem::path FreePath(const std::filesystem::path& directory, const std::tm& local,
                                          const std::function<bool(const std::filesystem::path&)>& taken);
    // Removes the screenshots older than the newest `kept` ones, `newest`
    // among them though it may not be on disk yet, with the files beside
    // each. A file that cannot be removed is named in a warning and left.
    static void KeepNewest(const std::filesystem::path& directory, std::size_t kept,
                           const std::filesystem::path& newest);
};
