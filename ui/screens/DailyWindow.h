#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyGame.h"
#include "ui/framework/AWindowController.h"
#include "ui/framework/WindowProperties.h"
#include "ui/screens/ScreenFields.h"

// Today's challenge: the date, the board, the player's best of the day and
// the time until the next one, with Play (the day's game), Watch (the day's
// best runs played back), Race (the day's game against the best run's
// ghost) and back to the title. The countdown is written again every half
// minute while shown; a line under it tells how fetching the runs goes.
class DailyWindow : public UIFramework::AWindowController<UIFramework::WindowProperties>, public ScreenFields {
public:
    // Editor-set.
    engine::Ref<engine::Text> dateText;
    engine::Ref<engine::Text> boardText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::Text> nextText;
    engine::Ref<engine::Text> statusText;

    void OnPlay();
    void OnWatch();
    void OnRace();
    void OnBack();
    engine::SceneObject* FieldObject(std::string_view name) const override;

    // "5 h 02 min" (under a minute: "under a minute").
    static std::string Countdown(std::int64_t seconds);

protected:
    void OnPropertiesSet() override;

private:
    void Fill();
    void Fetch(DailyGame::Request request);
    engine::Routine KeepCountdown();
};
