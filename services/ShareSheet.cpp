/*
 * Names share results for the log and keeps the run's share sheet in one shared pointer.
 */
#include "services/ShareSheet.h"

std::string ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
        case ShareResult::Unknown: return "Unknown";
    }
    // A value outside the enumerators comes out as its number, such as "7".
    return std::to_string(static_cast<int>(result));
}

namespace {
std::shared_ptr<ShareSheet>& InstalledSheet() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}
}  // namespace

void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { InstalledSheet() = std::move(sheet); }

// The pointer is borrowed; replacing the sheet may destroy it, so fetch it afresh for each use.
ShareSheet* ShareSheet::Installed() { return InstalledSheet().get(); }
