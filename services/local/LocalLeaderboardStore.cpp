/*
 * Keeps each player's highest score per board in memory and mirrors it to a JSON file that several
 * processes may share. Construction loads the file; a Submit that raises a best updates memory,
 * then Save takes the directory lock and SaveLocked rereads the file, merges it and writes the
 * result. Loading and saving share ReadInto, which clears writable_ when the file cannot be read,
 * or is damaged and cannot be moved aside; from then on memory alone holds new scores for the rest
 * of the run.
 */
#include "services/local/LocalLeaderboardStore.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/JsonDocument.h"
#include "engine/storage/JsonExcerpt.h"
#include "engine/storage/PreferenceStore.h"

using nlohmann::json;

namespace {

// Takes the higher score, so merging the same file again changes nothing. With 40 in memory, a
// file entry of 55 raises it to 55, and a later 30 leaves it there.
void Merge(std::map<std::string, std::int64_t>& bests, const std::string& player, std::int64_t score) {
    const auto found = bests.find(player);
    if (found == bests.end() || found->second < score) bests[player] = score;
}

// The entry's score, or nothing when it is not a whole number that fits 64 bits.
std::optional<std::int64_t> Score(const json& value) {
    // Unsigned goes first because is_number_integer() is true for unsigned values too, and reading
    // one past the signed maximum as int64 would change its value. 9223372036854775807 is returned
    // as it is; 9223372036854775808 gives nothing.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

LocalLeaderboardStore::LocalLeaderboardStore(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    Load();
}

bool LocalLeaderboardStore::Submit(const std::string& board, const std::string& player, std::int64_t score) {
    // A player's first score on a board is kept whatever its value; after that only a strictly
    // higher one is, so 12 against a best of 12 returns false and writes nothing.
    auto& bests = boards_[board];
    const auto found = bests.find(player);
    if (found != bests.end() && found->second >= score) return false;
    bests[player] = score;
    if (!path_.empty()) {
        // Set before the write and cleared only by a SaveLocked that succeeds, so a failed save
        // leaves it true. Submit still returns true then, and the next new best tries to write all
        // the boards again.
        unsaved_ = true;
        Save();
    }
    return true;
}

std::optional<std::int64_t> LocalLeaderboardStore::Best(const std::string& board, const std::string& player) const {
    const auto found = boards_.find(board);
    if (found == boards_.end()) return std::nullopt;
    const auto entry = found->second.find(player);
    if (entry == found->second.end()) return std::nullopt;
    return entry->second;
}

std::vector<LocalLeaderboardStore::Entry> LocalLeaderboardStore::Top(const std::string& board,
                                                                     std::size_t count) const {
    std::vector<Entry> entries;
    const auto found = boards_.find(board);
    if (found == boards_.end()) return entries;
    for (const auto& [player, score] : found->second) entries.push_back({player, score});
    // The map yields players in name order and a stable sort keeps that order for ties: Ann 20,
    // Bob 35, Cid 20 becomes Bob, Ann, Cid.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (entries.size() > count) entries.resize(count);
    return entries;
}

void LocalLeaderboardStore::Load() {
    const engine::DirectoryLock lock(path_.parent_path(), engine::PreferenceStore::kLockWait);
    bool setAside = false;
    if (!ReadInto(boards_, setAside) || !setAside || boards_.empty()) return;
    // A damaged file's readable entries exist only in memory now.
    unsaved_ = true;
    // SaveLocked is used while this lock is held, because Save would ask for the same lock again;
    // without it, Save makes another attempt.
    if (lock.Held())
        SaveLocked();
    else
        Save();
}

bool LocalLeaderboardStore::ReadInto(Boards& boards, bool& setAside) {
    setAside = false;
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path_, bytes, failure)) {
        case engine::AtomicFile::ReadStatus::Missing: return true;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("Cannot read the leaderboards \"" + path_.string() + "\": " + failure +
                               "; leaving the file untouched and keeping the leaderboards in memory only");
            writable_ = false;
            return false;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    std::string duplicate;
    const json document = engine::ParseJsonDocument(bytes, duplicate);
    std::string problem;
    if (document.is_discarded() || !document.is_object()) {
        problem = "it is not a JSON object";
    } else if (!document.contains("version") || document["version"] != kVersion) {
        problem = "its 'version' is not " + std::to_string(kVersion);
    } else if (!document.contains("boards") || !document["boards"].is_object()) {
        problem = "'boards' is missing or not an object";
    } else {
        // A bad board or entry is skipped but remembered in problem, so the rest is still merged
        // while the file counts as damaged. Later problems overwrite earlier ones, so the log
        // names the last one found.
        for (const auto& [board, entries] : document["boards"].items()) {
            if (!entries.is_array()) {
                problem = "board '" + board + "' is not a list";
                continue;
            }
            for (const json& entry : entries) {
                if (!entry.is_object() || !entry.contains("player") || !entry["player"].is_string() ||
                    !entry.contains("score") || !entry["score"].is_number_integer()) {
                    problem = "an entry of board '" + board + "' is not a player with a whole-number score";
                    continue;
                }
                const std::optional<std::int64_t> score = Score(entry["score"]);
                if (!score) {
                    problem = "a score of board '" + board + "' is out of range (" + engine::JsonExcerpt(entry["score"]) +
                              ")";
                    continue;
                }
                Merge(boards[board], entry["player"].get<std::string>(), *score);
            }
        }
    }
    // A repeated key alone also makes the file count as damaged, though the entries read above
    // stay merged.
    if (problem.empty() && !duplicate.empty())
        problem = "the key " + engine::JsonExcerpt(json(duplicate)) + " appears twice in one object";
    if (problem.empty()) return true;
    std::string asideFailure;
    const auto aside = engine::AtomicFile::SetAside(path_, asideFailure);
    if (!aside) {
        engine::Log::Error("The leaderboards \"" + path_.string() + "\" are damaged (" + problem + ") and " +
                           asideFailure + "; keeping the leaderboards in memory only");
        writable_ = false;
        return false;
    }
    engine::Log::Error("The leaderboards \"" + path_.string() + "\" are damaged (" + problem +
                       "); moved the file aside to \"" + aside->string() + "\"" +
                       (boards.empty() ? " and starting empty" : " and keeping its readable entries"));
    setAside = true;
    return true;
}

void LocalLeaderboardStore::Save() {
    if (path_.empty() || !writable_) return;
    const engine::DirectoryLock lock(path_.parent_path(), engine::PreferenceStore::kLockWait);
    if (!lock.Held()) {
        engine::Log::Error("Cannot save the leaderboards \"" + path_.string() + "\": " +
                           (lock.Error() == EWOULDBLOCK ? std::string("another process holds the data directory's lock")
                                                        : std::generic_category().message(lock.Error())));
        return;
    }
    SaveLocked();
}

void LocalLeaderboardStore::SaveLocked() {
    if (!writable_) return;
    // What other processes saved since this one last read the file.
    bool setAside = false;
    // Merges into boards_ itself, so this process also gains what others saved. If the file is
    // damaged and set aside here, its readable entries are already merged and go into the new
    // file, so setAside needs no check.
    if (!ReadInto(boards_, setAside)) return;
    json boards = json::object();
    for (const auto& [board, bests] : boards_) {
        json entries = json::array();
        for (const auto& [player, score] : bests) entries.push_back({{"player", player}, {"score", score}});
        boards[board] = entries;
    }
    const json document = {{"version", kVersion}, {"boards", boards}};
    std::string failure;
    if (!engine::AtomicFile::Write(path_, document.dump(2) + "\n", failure)) {
        engine::Log::Error("Cannot save the leaderboards \"" + path_.string() + "\": " + failure);
        return;
    }
    unsaved_ = false;
}
