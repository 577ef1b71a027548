#pragma once
#include "engine/base/Ref.h"
#include "game/snake/PlayerInput.h"
#include "ui/framework/PanelProperties.h"

// What the controls panel steers: the input behaviour of the snake of the
// level last loaded. The game flow builds one after each level load.
class ControlsPanelProperties : public UIFramework::PanelProperties {
public:
    explicit ControlsPanelProperties(engine::Ref<::PlayerInput> playerInput) : PlayerInput(std::move(playerInput)) {}

    engine::Ref<::PlayerInput> PlayerInput;
};
