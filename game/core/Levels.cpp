/*
 * Switches over the areas for their text; a cast value such as 5 gives "5".
 */
#include "game/core/Levels.h"

std::string ToString(Levels value) {
    switch (value) {
        case Levels::Main: return "Main";
        case Levels::Village: return "Village";
        case Levels::Egypt: return "Egypt";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
