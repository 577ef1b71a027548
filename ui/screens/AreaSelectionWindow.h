#pragma once
#include <cstdint>

#include "ui/framework/AWindowController.h"
#include "ui/framework/WindowProperties.h"
#include "ui/screens/ScreenFields.h"

// Where the player picks an area; the level selection window follows.
class AreaSelectionWindow : public UIFramework::AWindowController<UIFramework::WindowProperties>, public ScreenFields {
public:
    // `area` is a Levels value: 1 Village, 2 Egypt.
    void OnArea(std::int32_t area);
    void OnBack();
    engine::SceneObject* FieldObject(std::string_view) const override { return nullptr; }
};
