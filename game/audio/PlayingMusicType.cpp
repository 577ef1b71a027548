/*
 * Names music tracks for messages such as the sound manager's missing-track warning; a cast value
 * of 7 falls past the switch and gives "7".
 */
#include "game/audio/PlayingMusicType.h"

std::string ToString(PlayingMusicType value) {
    switch (value) {
        case PlayingMusicType::NONE: return "NONE";
        case PlayingMusicType::MENU: return "MENU";
        case PlayingMusicType::VILLAGE: return "VILLAGE";
        case PlayingMusicType::EGYPT: return "EGYPT";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
