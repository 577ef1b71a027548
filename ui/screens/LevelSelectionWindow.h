#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/AWindowController.h"
#include "ui/screens/LevelSelectionProp.h"
#include "ui/screens/ScreenFields.h"

// Where the player picks one of the four difficulties of the chosen area;
// the pick starts the game.
class LevelSelectionWindow : public UIFramework::AWindowController<LevelSelectionProp>, public ScreenFields {
public:
    // Editor-set: one artwork per area (0 Village, 1 Egypt), and the images
    // on the difficulty buttons that show it.
    std::vector<engine::Sprite> levelSprites;
    std::vector<engine::Ref<engine::CanvasImage>> levelImages;

    // `diff` is a LevelDifficulty value: 0 Easy to 3 VeryHard.
    void OnLevel(std::int32_t diff);
    void OnBack();
    engine::SceneObject* FieldObject(std::string_view name) const override;

protected:
    void OnPropertiesSet() override;
};
