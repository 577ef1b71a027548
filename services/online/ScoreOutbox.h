#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Posts waiting for the leaderboard server, one file each in a directory of
// the data directory, named by a sequence number so they go out in the order
// they were made. Each file is written atomically before Add returns, so a
// post survives a crash or a kill; a file found damaged is moved aside
// ("<name>.damaged") with a message, never deleted. Thread-safe for one
// writer and one reader.
class ScoreOutbox {
public:
    struct Post {
        std::string file;  // its name in the outbox
        std::string board;
        std::int64_t length = 0;
        std::string replay;
    };

    explicit ScoreOutbox(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // Returns an empty string and the post's file name in `file`, or what
    // failed (the post is then not kept).
    std::string Add(const std::string& board, std::int64_t length, const std::string& replay, std::string& file);
    // The oldest waiting post; a damaged file met on the way is moved aside
    // and named in `problems` (for the caller to log on its own thread).
    std::optional<Post> Oldest(std::vector<std::string>& problems);
    void Remove(const Post& post);
    std::size_t Count() const;

private:
    std::vector<std::filesystem::path> Files() const;

    std::filesystem::path directory_;
};
