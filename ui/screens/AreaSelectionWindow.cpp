/*
 * Both handlers close this window before opening the next; picking an area first records it in the
 * game manager.
 */
#include "ui/screens/AreaSelectionWindow.h"

#include <memory>

#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/LevelSelectionProp.h"

using UIFramework::ScreenId;

void AreaSelectionWindow::OnArea(std::int32_t area) {
    if (GameManager* manager = GameManager::Instance()) manager->selectedArea = static_cast<Levels>(area);
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::AreaSelectionWindow);
        // Area values start at 1 and the property is given them from 0, so Village (1) is passed
        // as 0.
        frame->OpenWindow(ScreenId::LevelSelectionWindow, std::make_shared<LevelSelectionProp>(area - 1));
    }
}

void AreaSelectionWindow::OnBack() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::AreaSelectionWindow);
        frame->OpenWindow(ScreenId::TitleWindow);
    }
}
