#pragma once
#include <filesystem>
#include <string>

#include "game/record/PlayerRecord.h"

// The player's record, kept as "record.json" in the data directory. Each
// game is written at once (atomically) under the directory's lock, merged
// into the file as it is then, so games that other processes sharing the
// directory saved meanwhile are kept, and this store reads them too. A
// damaged file is moved aside with a message naming what is wrong and its
// readable fields are kept; a write that fails is reported and the games
// wait in memory for the next write. With no directory the record lives in
// memory only.
class PlayerRecordStore {
public:
    static constexpr const char* kFileName = "record.json";

    explicit PlayerRecordStore(const std::filesystem::path& directory);

    void Add(const PlayerRecord::Game& game);
    // The record with every game saved here or by others up to the last read.
    const PlayerRecord& Record() const { return record_; }
    // Reads the file again (what other processes saved since).
    void Reload();
    // Whether games are waiting for a write that failed; never for a record in memory only.
    bool HasUnsavedGames() const { return !path_.empty() && pending_.gamesPlayed > 0; }

private:
    // The file as it is now; false when it cannot be read or set aside.
    bool ReadCurrent(PlayerRecord& current);
    void Save();

    std::filesystem::path path_;
    bool writable_ = true;
    PlayerRecord record_;
    // The games not yet in the file.
    PlayerRecord pending_;
    std::string lastFailure_;
};
