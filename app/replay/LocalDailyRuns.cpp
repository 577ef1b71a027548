/*
 * Loads each replay file in the directory, keeps those the day's game finds no mismatch in, then
 * sorts, cuts and ranks them.
 */
#include "app/replay/LocalDailyRuns.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/replay/ReplayFile.h"

std::vector<DailyRun> LocalDailyRuns(const std::filesystem::path& dataDirectory, const DailyChallenge& game,
                                     const std::string& player, std::size_t count) {
    std::vector<DailyRun> runs;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty loop, so no runs.
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory, error)) {
        if (entry.path().extension() != ReplayFile::kExtension) continue;
        DailyRun run{player, 0, 0, {}};
        std::string problem;
        if (!ReplayFile::Load(entry.path(), run.replay, problem)) {
            engine::Log::Warning("[DailyGame] " + problem);
            continue;
        }
        if (!game.Mismatch(run.replay).empty()) continue;
        run.length = run.replay.result.length;
        runs.push_back(std::move(run));
    }
    std::stable_sort(runs.begin(), runs.end(), [](const DailyRun& a, const DailyRun& b) { return a.length > b.length; });
    if (runs.size() > count) runs.resize(count);
    // Ranks follow the sort and the cut, and equal lengths still get different ones: 23, 23, 9
    // become 1, 2, 3.
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i].rank = static_cast<std::int64_t>(i + 1);
    return runs;
}
