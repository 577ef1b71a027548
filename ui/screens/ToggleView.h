#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/audio/IToggleView.h"

// A canvas toggle as the sound manager sees it; a toggle that has gone
// away is left alone.
class ToggleView final : public IToggleView {
public:
    explicit ToggleView(engine::Ref<engine::Toggle> toggle) : toggle_(std::move(toggle)) {}
    void SetIsOnWithoutNotify(bool isOn) override {
        if (engine::Toggle* toggle = toggle_.Get()) toggle->SetIsOnWithoutNotify(isOn);
    }

private:
    engine::Ref<engine::Toggle> toggle_;
};
