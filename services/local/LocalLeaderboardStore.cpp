/*
 * Holds each player's best score per board in nested maps and mirrors them to a JSON file. The
 * constructor loads the file once; after that Submit changes memory first and then rewrites the
 * whole file, while Best and Top read memory alone. writable_ turns false when an existing file
 * could be neither read nor moved aside, which stops later saves from overwriting it.
 */
#include "services/local/LocalLeaderboardStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

using nlohmann::json;

LocalLeaderboardStore::LocalLeaderboardStore(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    path_ = directory / kFileName;
    Load();
}

// An equal score is no improvement, so a tie returns false without touching the disk. A player
// with no entry yet is stored whatever the score, even zero or a negative one.
bool LocalLeaderboardStore::Submit(const std::string& board, const std::string& player, std::int64_t score) {
    auto& bests = boards_[board];
    const auto found = bests.find(player);
    if (found != bests.end() && found->second >= score) return false;
    bests[player] = score;
    Save();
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
    // The map yields players by name and the stable sort keeps that order among equals: Ann 50,
    // Bob 70, Cy 50 becomes Bob, Ann, Cy, and a count of 2 leaves Bob, Ann.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (entries.size() > count) entries.resize(count);
    return entries;
}

void LocalLeaderboardStore::Load() {
    std::string bytes, failure;
    switch (engine::AtomicFile::Read(path_, bytes, failure)) {
        // A missing file is no error: the boards start empty, and the first score that Submit
        // keeps creates it.
        case engine::AtomicFile::ReadStatus::Missing: return;
        case engine::AtomicFile::ReadStatus::Failed:
            engine::Log::Error("Cannot read the leaderboards \"" + path_.string() + "\": " + failure +
                               "; leaving the file untouched and keeping the leaderboards in memory only");
            writable_ = false;
            return;
        case engine::AtomicFile::ReadStatus::Read: break;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // turns into a problem text.
    const json document = json::parse(bytes, nullptr, false);
    std::string problem;
    if (document.is_discarded() || !document.is_object()) {
        problem = "it is not a JSON object";
    } else if (!document.contains("version") || document["version"] != kVersion) {
        problem = "its 'version' is not " + std::to_string(kVersion);
    } else if (!document.contains("boards") || !document["boards"].is_object()) {
        problem = "'boards' is missing or not an object";
    } else {
        for (const auto& [board, entries] : document["boards"].items()) {
            if (!entries.is_array()) {
                problem = "board '" + board + "' is not a list";
                // Going on past a bad board or entry rescues the good ones. A later problem
                // replaces the text, so the log names the last one found.
                continue;
            }
            for (const json& entry : entries) {
                if (!entry.is_object() || !entry.contains("player") || !entry["player"].is_string() ||
                    !entry.contains("score") || !entry["score"].is_number_integer()) {
                    problem = "an entry of board '" + board + "' is not a player with a whole-number score";
                    continue;
                }
                const std::string player = entry["player"].get<std::string>();
                const std::int64_t score = entry["score"].get<std::int64_t>();
                auto& bests = boards_[board];
                // A player listed twice on a board keeps the higher score: 40, 90, 60 ends at 90.
                if (!bests.contains(player) || bests[player] < score) bests[player] = score;
            }
        }
    }
    if (problem.empty()) return;
    std::string asideFailure;
    // The damaged file has to be out of the way before anything is saved, because Save writes to
    // the same path.
    const auto aside = engine::AtomicFile::SetAside(path_, asideFailure);
    if (!aside) {
        engine::Log::Error("The leaderboards \"" + path_.string() + "\" are damaged (" + problem + ") and " +
                           asideFailure + "; keeping the leaderboards in memory only");
        writable_ = false;
        return;
    }
    engine::Log::Error("The leaderboards \"" + path_.string() + "\" are damaged (" + problem + "); moved the file aside to \"" +
                       aside->string() + "\"" + (boards_.empty() ? " and starting empty" : " and keeping its readable entries"));
    // Writes the rescued entries back under the usual name, so that the next run finds them.
    if (!boards_.empty()) Save();
}

void LocalLeaderboardStore::Save() {
    if (path_.empty() || !writable_) return;
    json boards = json::object();
    for (const auto& [board, bests] : boards_) {
        json entries = json::array();
        for (const auto& [player, score] : bests) entries.push_back({{"player", player}, {"score", score}});
        boards[board] = entries;
    }
    const json document = {{"version", kVersion}, {"boards", boards}};
    std::string failure;
    if (!engine::AtomicFile::Write(path_, document.dump(2) + "\n", failure))
        engine::Log::Error("Cannot save the leaderboards \"" + path_.string() + "\": " + failure);
}
