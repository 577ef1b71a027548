#pragma once
#include <cstdint>
#include <string>

// The track the music source was last started with. MENU, VILLAGE and EGYPT
// share their values with the areas Main, Village and Egypt, so an area's
// value is passed directly as its music; both index the sound manager's
// track list.
enum class PlayingMusicType : std::int32_t {
    NONE = -1,
    MENU = 0,
    VILLAGE = 1,
    EGYPT = 2,
};

// The value's name; a value without a name gives its decimal number.
std::string ToString(PlayingMusicType value);
