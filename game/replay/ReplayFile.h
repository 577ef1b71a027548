#pragma once
#include <filesystem>
#include <string>

#include "game/replay/Replay.h"

// Replay files on disk: ".zrp" beside the game's screenshot, written
// atomically so a crash leaves no torn file.
class ReplayFile {
public:
    static constexpr const char* kExtension = ".zrp";

    // The replay's path for a screenshot's path: the same name, another extension.
    static std::filesystem::path ForScreenshot(const std::filesystem::path& screenshot);
    // Returns an empty string on success, else a message naming the file and the problem.
    static std::string Save(const std::filesystem::path& path, const Replay& replay);
    // Fills `replay`, or returns false with a message naming the file and the problem.
    static bool Load(const std::filesystem::path& path, Replay& replay, std::string& error);
};
