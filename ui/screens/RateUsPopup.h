#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/APanelController.h"
#include "ui/framework/PanelProperties.h"
#include "ui/screens/ScreenFields.h"

// Asks for a star rating after a few games: up to three stars send the
// player to a feedback mail, four or five enable the submit button that
// opens the game's store page, and not-now puts the question off. Each
// outcome writes the plays counter so the popup returns after another
// number of games, or never.
class RateUsPopup : public UIFramework::APanelController<UIFramework::PanelProperties>, public ScreenFields {
public:
    // Editor-set: the filled star of each index, from the first.
    std::vector<engine::Ref<engine::SceneObject>> stars;
    engine::Ref<engine::Button> SubmitButton;
    // Covers the popup while the store opens.
    engine::Ref<engine::SceneObject> blockingImage;

    // `i` is the star's index from 0.
    void OnStar(std::int32_t i);
    void OnSubmit();
    void OnNotNow();
    engine::SceneObject* FieldObject(std::string_view name) const override;

protected:
    void OnPropertiesSet() override;

private:
    engine::Routine OpenStore();
    void ShowStars(std::int32_t last);
    void Close();

    // From an outcome until the next showing: a second tap while the popup
    // goes away would start its hide again (and write the counter twice).
    bool answered = false;
};
