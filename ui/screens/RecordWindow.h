#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/AWindowController.h"
#include "ui/framework/WindowProperties.h"
#include "ui/screens/ScreenFields.h"

// The player's record, reached from the title: games and time played,
// fruit eaten, the longest snake, the best score of each board, the days of
// the daily challenge played and the longest run of them, and the first day
// played. Read again from the data directory each time it is shown, so games
// of other processes count too.
class RecordWindow : public UIFramework::AWindowController<UIFramework::WindowProperties>, public ScreenFields {
public:
    // Editor-set.
    engine::Ref<engine::Text> totalsText;
    engine::Ref<engine::Text> bestsText;
    engine::Ref<engine::Text> dailyText;

    void OnBack();
    engine::SceneObject* FieldObject(std::string_view name) const override;

protected:
    void OnPropertiesSet() override;
};
