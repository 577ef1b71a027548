/*
 * Keeps the record in step with its file by reading, merging and writing back. Each new game goes
 * into record_ for display and into pending_ until a write succeeds; Save adds pending_ to what
 * the file holds at that moment. Reload makes the same merge in memory without writing it.
 */
#include "game/record/PlayerRecordStore.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"

namespace {
constexpr std::chrono::milliseconds kLockWait{2000};
}

PlayerRecordStore::PlayerRecordStore(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    Reload();
}

void PlayerRecordStore::Reload() {
    if (path_.empty()) return;
    PlayerRecord current;
    if (!ReadCurrent(current)) return;
    current.Merge(pending_);
    record_ = std::move(current);
}

bool PlayerRecordStore::ReadCurrent(PlayerRecord& current) {
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path_, bytes, failure)) {
        // No file yet counts as an empty record, so the first Save creates it.
        case engine::AtomicFile::ReadStatus::Missing: return true;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("Cannot read the player's record \"" + path_.string() + "\": " + failure +
                               "; leaving the file untouched and keeping the record in memory only");
            // Nothing sets this back to true, so after such a failure this store saves no more
            // games.
            writable_ = false;
            return false;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    std::string problem;
    if (document.is_discarded())
        problem = "it is not JSON";
    else if (current.FromJson(document, problem))
        return true;
    std::string asideFailure;
    const auto aside = engine::AtomicFile::SetAside(path_, asideFailure);
    if (!aside) {
        engine::Log::Error("The player's record \"" + path_.string() + "\" is damaged (" + problem + ") and " +
                           asideFailure + "; keeping the record in memory only");
        writable_ = false;
        return false;
    }
    engine::Log::Error("The player's record \"" + path_.string() + "\" is damaged (" + problem +
                       "); moved the file aside to \"" + aside->string() + "\" and keeping its readable fields");
    // The readable fields take the damaged file's place at once, so no later write starts from nothing.
    if (!engine::AtomicFile::Write(path_, current.ToJson().dump(2) + "\n", failure))
        engine::Log::Error("Cannot save the player's record \"" + path_.string() + "\": " + failure);
    // True even if that write failed: the fields are in `current`, and Save writes them again with
    // the pending games.
    return true;
}

void PlayerRecordStore::Add(const PlayerRecord::Game& game) {
    pending_.Add(game);
    record_.Add(game);
    Save();
}

void PlayerRecordStore::Save() {
    if (path_.empty() || !writable_) return;
    // Held from the read to the write; otherwise a game another process saved in between would be
    // overwritten.
    const engine::DirectoryLock lock(path_.parent_path(), kLockWait);
    std::string failure;
    PlayerRecord current;
    if (!lock.Held()) {
        failure = "cannot lock its directory: " + std::string(std::strerror(lock.Error()));
    } else if (ReadCurrent(current)) {
        current.Merge(pending_);
        if (engine::AtomicFile::Write(path_, current.ToJson().dump(2) + "\n", failure)) {
            record_ = std::move(current);
            // The file now holds these games, and keeping them here would count them again: 10 in
            // the file and 2 pending make 12, and the next merge would make 14.
            pending_ = PlayerRecord{};
            lastFailure_.clear();
            return;
        }
    } else {
        return;
    }
    // A failure that repeats is logged once, until a write succeeds or a different failure comes
    // between.
    if (failure == lastFailure_) return;
    lastFailure_ = failure;
    engine::Log::Error("Cannot save the player's record \"" + path_.string() + "\": " + failure +
                       "; the games wait in memory for the next write");
}
