#pragma once
#include <cstdint>

namespace UIFramework {

// How a window request meets a window that is already open.
enum class WindowPriority : std::int32_t {
    // Shown at once, over the current window.
    ForceForeground = 0,
    // Waits in the queue while another window is current.
    Enqueue = 1,
};

}  // namespace UIFramework
