#pragma once
#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "ui/framework/ScreenId.h"

// The screens' templates, as an editor would author them, made once and
// kept for the whole run; the UI settings list them, the loading window
// first.
class ScreenTemplates {
public:
    static const ScreenTemplates& Get();
    const engine::Template& Of(UIFramework::ScreenId id) const { return *templates_.at(static_cast<std::size_t>(id)); }

private:
    ScreenTemplates();
    std::array<std::unique_ptr<engine::Template>, 10> templates_;
};
