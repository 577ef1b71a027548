/*
 * Picks a file name that no other game holds, and deletes the oldest games once the directory has
 * too many. Both jobs rest on CaptureFileName: FreePath builds names with it, KeepNewest reads
 * time and number back out of them to sort. A capture's age comes from its name alone, not from
 * the file's modification time.
 */
#include "services/CaptureArchive.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "services/CaptureFileName.h"

namespace {

// Where a file stands among the captures, oldest first: its time and its
// number within that second; none for a file that is not a capture.
using Order = std::pair<std::string, int>;

// The time is compared as text, which follows the date because every field is zero-padded. The
// number is compared as an int, so "-10" sorts after "-2".
std::optional<Order> OrderOf(const std::filesystem::path& file) {
    const std::optional<int> number = CaptureFileName::NumberOf(file.filename().string());
    if (!number) return std::nullopt;
    return Order{file.filename().string().substr(0, CaptureFileName::kTimeLength), *number};
}

}  // namespace

std::filesystem::path CaptureArchive::FreePath(const std::filesystem::path& directory, const std::tm& local,
                                               const std::function<bool(const std::filesystem::path&)>& taken) {
    for (int number = 1;; ++number) {
        std::filesystem::path path = directory / CaptureFileName::ForLocalTime(local, number);
        // Another game's file takes the name; anything else in its place (a
        // directory) makes the write fail, and that failure is reported.
        std::error_code error;
        // A failed lookup does not throw here: its status counts as not existing, so the name is
        // free unless `taken` claims it.
        const auto status = std::filesystem::status(path, error);
        const bool file = std::filesystem::exists(status) && !std::filesystem::is_directory(status);
        if (!file && !(taken && taken(path))) return path;
    }
}

void CaptureArchive::KeepNewest(const std::filesystem::path& directory, std::size_t kept,
                                const std::filesystem::path& newest) {
    std::vector<std::pair<Order, std::filesystem::path>> captures;
    std::vector<std::filesystem::path> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (std::optional<Order> order = OrderOf(entry.path()))
            captures.emplace_back(std::move(*order), entry.path());
        else
            others.push_back(entry.path());
    }
    if (error) return;
    // `newest` may still be waiting to be written, yet it has to count: with `kept` 50 and 50
    // older captures on disk, 51 are listed and the oldest one goes.
    if (const std::optional<Order> order = OrderOf(newest);
        order && std::none_of(captures.begin(), captures.end(), [&](const auto& c) { return c.second == newest; }))
        captures.emplace_back(*order, newest);
    if (captures.size() <= kept) return;
    std::sort(captures.begin(), captures.end());
    // The list runs oldest first, so cutting the last `kept` entries leaves those to delete.
    captures.resize(captures.size() - kept);
    for (const auto& [order, screenshot] : captures) {
        std::vector<std::filesystem::path> game{screenshot};
        for (const std::filesystem::path& other : others)
            if (other.stem() == screenshot.stem()) game.push_back(other);
        for (const std::filesystem::path& file : game) {
            std::error_code removal;
            std::filesystem::remove(file, removal);
            if (removal)
                engine::Log::Warning("[CaptureArchive] Cannot remove the old game's file '" + file.string() +
                                     "': " + removal.message());
        }
    }
}
