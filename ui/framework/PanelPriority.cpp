/*
 * Gives log messages a readable priority. The switch has no default, so a value outside the enum,
 * such as 7, leaves it and prints as "7".
 */
#include "ui/framework/PanelPriority.h"

namespace UIFramework {

std::string ToString(PanelPriority value) {
    switch (value) {
        case PanelPriority::None: return "None";
        case PanelPriority::Prioritary: return "Prioritary";
        case PanelPriority::Tutorial: return "Tutorial";
        case PanelPriority::Blocker: return "Blocker";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace UIFramework
