#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UIFramework {

// Every screen of the game. The settings asset names screens by these names
// as text, so their letters (the loading window's capital I included) are
// part of the data format.
enum class ScreenId : std::int32_t {
    LoadingWIndow = 0,
    TitleWindow = 1,
    GameOverWindow = 2,
    HUDPanel = 3,
    ControlsPanel = 4,
    AreaSelectionWindow = 5,
    LevelSelectionWindow = 6,
    RateUsPopup = 7,
    DailyWindow = 8,
    RecordWindow = 9,
};

// Stands for no window where a ScreenId is returned.
inline constexpr ScreenId NoScreen = static_cast<ScreenId>(-1);

// The value's name; a value without a name gives its decimal number.
std::string ToString(ScreenId value);
// The value of an exact name, or none.
std::optional<ScreenId> ParseScreenId(std::string_view name);

}  // namespace UIFramework
