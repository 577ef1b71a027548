#pragma once
#include <cstdint>
#include <string>

namespace UIFramework {

// The group a panel is placed in. The panel layer maps each value to a
// parent object; the numbers imply no drawing order.
enum class PanelPriority : std::int32_t {
    None = 0,
    Prioritary = 1,
    Tutorial = 2,
    Blocker = 3,
};

// The value's name; a value without a name gives its decimal number.
std::string ToString(PanelPriority value);

}  // namespace UIFramework
