#pragma once
#include <memory>

#include "engine/base/Ref.h"
#include "ui/framework/IWindowController.h"
#include "ui/framework/IWindowProperties.h"

namespace UIFramework {

// A window request as the queue and the history keep it: the window and the
// properties to show it with (none: its current ones).
class WindowHistoryEntry {
public:
    WindowHistoryEntry(IWindowController& screen, std::shared_ptr<IWindowProperties> properties);

    // Null once the window is gone.
    IWindowController* Screen() const { return screen_.Get(); }
    const std::shared_ptr<IWindowProperties>& Properties() const { return properties_; }

    // Shows the window with the entry's properties.
    void Show() const;

private:
    engine::Ref<IWindowController> screen_;
    std::shared_ptr<IWindowProperties> properties_;
};

}  // namespace UIFramework
