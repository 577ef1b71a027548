/*
 * Moves through the menus one press per frame at most, choosing the button from the window that is
 * showing now. Drive keeps no record of earlier presses, so a press that fails is simply tried
 * again on a later call. Aim sets the goal that the choices are measured against, and Press turns
 * a "Screen.Handler" name into a tap by ScreenPresser.
 */
#include "app/autoplay/MenuPilot.h"

#include <string>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "engine/ui/Pressable.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "services/local/ServiceOverlay.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

namespace {
// True only while a daily game is set; no DailyGame at all counts as an ordinary game.
bool PlayingDaily() {
    const DailyGame* daily = DailyGame::Instance();
    return daily && daily->Playing().has_value();
}
}  // namespace

// Splits the target at its first dot: "LevelSelectionWindow.OnLevel" gives the screen to parse and
// the handler to find, with the argument telling apart buttons that share a handler. False when
// the screen is unknown, no button is found or the tap fails.
bool MenuPilot::Press(const char* target, const char* argument) {
    const std::string path(target);
    const auto dot = path.find('.');
    const auto screen = UIFramework::ParseScreenId(path.substr(0, dot));
    if (!screen) return false;
    std::string error;
    engine::Pressable* button = presser_.Find(*screen, path.substr(dot + 1), argument, error);
    return button && presser_.Tap(*button, error);
}

void MenuPilot::Drive() {
    UIFramework::UIFrame* frame = ScreenLookup::Frame();
    GameManager* manager = GameManager::Instance();
    if (!frame || !manager || ScreenLookup::InputBlocked()) return;
    // An advert (or any service overlay) over the screens is closed first.
    if (ServiceOverlay* overlay = ServiceOverlay::Topmost()) {
        // An overlay already closing is not cancelled again, but it still holds back presses on
        // the screens beneath until it has gone.
        if (!overlay->Closing()) overlay->Cancel();
        return;
    }
    if (frame->IsPanelOpen(ScreenId::RateUsPopup)) {
        Press("RateUsPopup.OnNotNow");
        return;
    }
    const std::string area = std::to_string(static_cast<int>(area_));
    const std::string difficulty = std::to_string(static_cast<int>(difficulty_));
    switch (frame->CurrentWindow()) {
        case ScreenId::TitleWindow: Press(daily_ ? "TitleWindow.OnDaily" : "TitleWindow.OnPlay"); break;
        case ScreenId::DailyWindow:
            Press(daily_ ? "DailyWindow.OnPlay" : "DailyWindow.OnBack");
            break;
        case ScreenId::RecordWindow: Press("RecordWindow.OnBack"); break;
        case ScreenId::AreaSelectionWindow: Press("AreaSelectionWindow.OnArea", area.c_str()); break;
        case ScreenId::LevelSelectionWindow:
            // The level button is given only a difficulty, so the area must already be the aimed
            // one; otherwise the way leads back to choose it.
            if (manager->selectedArea == area_)
                Press("LevelSelectionWindow.OnLevel", difficulty.c_str());
            else
                Press("LevelSelectionWindow.OnBack");
            break;
        case ScreenId::GameOverWindow:
            // The window can be showing while the state is not yet GameOver; pressing waits until
            // both agree.
            if (manager->gameState != GameState::GameOver) break;
            // A new difficulty needs a new layout, which only the way through the menus builds.
            if (manager->activeLevel == area_ && manager->selectedDifficulty == difficulty_ && PlayingDaily() == daily_)
                Press("GameOverWindow.OnRestart");
            else
                Press("GameOverWindow.OnHome");
            break;
        default: break;
    }
}
