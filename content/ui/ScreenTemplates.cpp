/*
 * Builds one template for each listed screen from its layout function, on the first call of Get,
 * and hands it out by the screen's id.
 */
#include "content/ui/ScreenTemplates.h"

#include "content/ui/ScreenLayouts.h"

const ScreenTemplates& ScreenTemplates::Get() {
    static const ScreenTemplates templates;
    return templates;
}

ScreenTemplates::ScreenTemplates() {
    using UIFramework::ScreenId;
    const struct {
        ScreenId id;
        engine::Template::Recipe recipe;
    } screens[] = {
        {ScreenId::LoadingWIndow, ScreenLayouts::LoadingWindow},
        {ScreenId::TitleWindow, ScreenLayouts::TitleWindow},
        {ScreenId::GameOverWindow, ScreenLayouts::GameOverWindow},
        {ScreenId::HUDPanel, ScreenLayouts::HUDPanel},
        {ScreenId::ControlsPanel, ScreenLayouts::ControlsPanel},
        {ScreenId::AreaSelectionWindow, ScreenLayouts::AreaSelectionWindow},
        {ScreenId::LevelSelectionWindow, ScreenLayouts::LevelSelectionWindow},
        {ScreenId::RateUsPopup, ScreenLayouts::RateUsPopup},
        {ScreenId::DailyWindow, ScreenLayouts::DailyWindow},
        {ScreenId::RecordWindow, ScreenLayouts::RecordWindow},
    };
    // The id is the slot number, so it must stay below the array's 10 slots or at() throws. Each
    // id passed to Of needs a row above, since Of dereferences its slot without a null check.
    for (const auto& screen : screens)
        templates_.at(static_cast<std::size_t>(screen.id)) =
            std::make_unique<engine::Template>(UIFramework::ToString(screen.id), screen.recipe);
}
