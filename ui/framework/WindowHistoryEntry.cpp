/*
 * Keeps the window by Ref, so an entry that outlives its window shows nothing instead of reaching
 * a dead object.
 */
#include "ui/framework/WindowHistoryEntry.h"

#include <utility>

namespace UIFramework {

WindowHistoryEntry::WindowHistoryEntry(IWindowController& screen, std::shared_ptr<IWindowProperties> properties)
    : screen_(ScreenRef(screen)), properties_(std::move(properties)) {}

void WindowHistoryEntry::Show() const {
    if (IWindowController* screen = screen_.Get()) screen->Show(properties_);
}

}  // namespace UIFramework
