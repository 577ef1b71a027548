/*
 * Turns screen identifiers into names and back by scanning one fixed table, so both directions
 * share the same spelling.
 */
#include "ui/framework/ScreenId.h"

#include <array>
#include <utility>

namespace UIFramework {

namespace {

// An identifier left out of this table still prints, as its number, but its name no longer parses.
constexpr std::array<std::pair<ScreenId, std::string_view>, 10> kNames{{
    {ScreenId::LoadingWIndow, "LoadingWIndow"},
    {ScreenId::TitleWindow, "TitleWindow"},
    {ScreenId::GameOverWindow, "GameOverWindow"},
    {ScreenId::HUDPanel, "HUDPanel"},
    {ScreenId::ControlsPanel, "ControlsPanel"},
    {ScreenId::AreaSelectionWindow, "AreaSelectionWindow"},
    {ScreenId::LevelSelectionWindow, "LevelSelectionWindow"},
    {ScreenId::RateUsPopup, "RateUsPopup"},
    {ScreenId::DailyWindow, "DailyWindow"},
    {ScreenId::RecordWindow, "RecordWindow"},
}};

}  // namespace

std::string ToString(ScreenId value) {
    for (const auto& [id, name] : kNames)
        if (id == value) return std::string(name);
    // NoScreen has no row, so it gives "-1".
    return std::to_string(static_cast<std::int32_t>(value));
}

std::optional<ScreenId> ParseScreenId(std::string_view name) {
    // The comparison is exact: "LoadingWindow" does not match "LoadingWIndow".
    for (const auto& [id, text] : kNames)
        if (text == name) return id;
    return std::nullopt;
}

}  // namespace UIFramework
