/*
 * Gives directions their text by a switch in which Count has a name too: 4 gives "Count", 5 gives
 * "5".
 */
#include "game/core/PlayerDirection.h"

std::string ToString(PlayerDirection value) {
    switch (value) {
        case PlayerDirection::Left: return "Left";
        case PlayerDirection::Up: return "Up";
        case PlayerDirection::Right: return "Right";
        case PlayerDirection::Down: return "Down";
        case PlayerDirection::Count: return "Count";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
