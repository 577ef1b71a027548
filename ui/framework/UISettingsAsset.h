#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/ScreenTemplateCatalogue.h"
#include "ui/framework/UISettings.h"

namespace UIFramework {

// Reads the settings asset, a JSON file:
//
//   { "screens": [ { "ScreenId": "LoadingWIndow", "Template": "LoadingWindow" }, ... ],
//     "deactivateScreenObjects": true }
//
// Templates are named from the catalogue. An entry naming a template the
// catalogue lacks is reported and kept without one (the frame skips it); the
// loaded settings are then validated. A file that cannot be read or parsed,
// or whose shape is wrong, is reported and gives none.
class UISettingsAsset {
public:
    static std::shared_ptr<UISettings> Load(const std::string& path, const ScreenTemplateCatalogue& catalogue);
    // `name` names the asset in messages.
    static std::shared_ptr<UISettings> Parse(std::string_view text, std::string name,
                                             const ScreenTemplateCatalogue& catalogue);
};

}  // namespace UIFramework
