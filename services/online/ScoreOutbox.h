#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Posts waiting for the leaderboard server, one file each in a directory of
// the data directory, named by a ten-digit sequence number
// ("0000000001.post") so they go out in the order they were made. Each file
// is written atomically, under the data directory's lock, before Add
// returns, so a post survives a crash or a kill and two processes never
// take the same name; when the numbers run out, the waiting posts are
// renumbered from 1 in their order. A file found damaged is moved aside
// ("<name>.damaged") with a message, never deleted; one that cannot be read
// (a directory, a FIFO) and names that are not the outbox's own are left
// alone and reported once. Temporary files left by a write that was killed
// are removed when the outbox is opened. Thread-safe for one writer and one
// reader.
class ScoreOutbox {
public:
    struct Post {
        std::string file;  // its name in the outbox
        std::string board;
        std::int64_t length = 0;
        std::string replay;
    };

    static constexpr std::size_t kNameDigits = 10;

    explicit ScoreOutbox(std::filesystem::path directory);

    // Returns an empty string and the post's file name in `file`, or what
    // failed (the post is then not kept).
    std::string Add(const std::string& board, std::int64_t length, const std::string& replay, std::string& file);
    // The oldest waiting post; a damaged file met on the way is moved aside
    // and named in `problems` (for the caller to log on its own thread), as
    // is a file that is not the outbox's own, once.
    std::optional<Post> Oldest(std::vector<std::string>& problems);
    void Remove(const Post& post);
    std::size_t Count() const;

private:
    // The outbox's own files, oldest first; entries that only look like
    // them are named in `problems`, each once.
    std::vector<std::filesystem::path> Files(std::vector<std::string>* problems) const;
    // Gives the waiting posts the numbers 1, 2, ... in their order.
    std::string Renumber(std::vector<std::filesystem::path>& files);
    // Reports a problem with `name` unless it was reported before.
    void ReportOnce(const std::string& name, std::string problem, std::vector<std::string>* problems) const;

    std::filesystem::path directory_;
    mutable std::mutex reportedMutex_;
    mutable std::set<std::string> reported_;
};
