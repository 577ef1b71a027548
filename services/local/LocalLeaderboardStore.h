#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The desktop's leaderboards, kept as "leaderboards.json" in the data
// directory: for each board identifier, every player's best score. A score
// that is not higher than the player's best changes nothing. Saved on every
// change (crash-safe) under the data directory's lock, merged with the file
// as it is then, so boards another process saved meanwhile are kept. A
// damaged file (not JSON, a wrong type, a score beyond 64 bits, a key given
// twice) is set aside with a message naming what is wrong, its readable
// entries are kept, and nothing is lost. With no directory the boards live
// in memory only.
class LocalLeaderboardStore {
public:
    static constexpr const char* kFileName = "leaderboards.json";
    static constexpr int kVersion = 1;

    struct Entry {
        std::string player;
        std::int64_t score;
    };

    explicit LocalLeaderboardStore(const std::filesystem::path& directory);

    // Keeps `score` as the player's best on the board when it is higher;
    // true when it was kept.
    bool Submit(const std::string& board, const std::string& player, std::int64_t score);
    // The player's best on the board, or nothing.
    std::optional<std::int64_t> Best(const std::string& board, const std::string& player) const;
    // The board's best `count` entries, highest first (equal scores by name).
    std::vector<Entry> Top(const std::string& board, std::size_t count) const;
    // Whether a score was kept that the file does not hold, because writing failed.
    bool HasUnsavedChanges() const { return unsaved_; }

private:
    // board -> player -> best
    using Boards = std::map<std::string, std::map<std::string, std::int64_t>>;

    void Load();
    // Reads the file as it is now and merges its entries into `boards`; a
    // damaged file is set aside. False when the file cannot be read or set
    // aside (reported; writing is then off).
    bool ReadInto(Boards& boards, bool& setAside);
    // Takes the data directory's lock and writes.
    void Save();
    // Merges the file as it is now into the boards and writes them; the
    // caller holds the lock.
    void SaveLocked();

    std::filesystem::path path_;
    bool writable_ = true;
    bool unsaved_ = false;
    Boards boards_;
};
