/*
 * Turns a JSON settings file into a UISettings object in one pass. Load reads the whole file and
 * hands its text to Parse, which checks the shape as it goes, looks template names up in the
 * catalogue and ends with UISettings::Validate. A wrong shape abandons the whole asset, while an
 * unknown template name affects its own entry alone.
 */
#include "ui/framework/UISettingsAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace UIFramework {

namespace {

// Returns null so that a caller can report and give up in one statement.
std::shared_ptr<UISettings> Fail(const std::string& name, const std::string& problem) {
    engine::Log::Error("[UISettings] " + name + ": " + problem);
    return nullptr;
}

}  // namespace

std::shared_ptr<UISettings> UISettingsAsset::Load(const std::string& path, const ScreenTemplateCatalogue& catalogue) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The stem names the asset, so "ui/Main.json" becomes "Main". An empty file reaches Parse as
    // an empty text and fails there as invalid JSON.
    return Parse(text.str(), std::filesystem::path(path).stem().string(), catalogue);
}

std::shared_ptr<UISettings> UISettingsAsset::Parse(std::string_view text, std::string name,
                                                   const ScreenTemplateCatalogue& catalogue) {
    // The last argument turns exceptions off: a syntax error gives a discarded value, which is
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return Fail(name, "is not valid JSON");
    if (!root.is_object()) return Fail(name, "must be a JSON object");
    auto settings = std::make_shared<UISettings>();
    // From here on the parameter is moved from, so later messages must take the name from the
    // settings.
    settings->name = std::move(name);
    if (auto deactivate = root.find("deactivateScreenObjects"); deactivate != root.end()) {
        if (!deactivate->is_boolean()) return Fail(settings->name, "\"deactivateScreenObjects\" must be true or false");
        settings->deactivateScreenObjects = deactivate->get<bool>();
    }
    auto screens = root.find("screens");
    if (screens == root.end() || !screens->is_array()) return Fail(settings->name, "\"screens\" must be a list");
    for (std::size_t i = 0; i < screens->size(); ++i) {
        const nlohmann::json& entry = (*screens)[i];
        const std::string where = "screen " + std::to_string(i + 1);
        if (!entry.is_object()) return Fail(settings->name, where + " must be an object");
        auto id = entry.find("ScreenId");
        if (id == entry.end() || !id->is_string()) return Fail(settings->name, where + " needs a \"ScreenId\" text");
        UIData data{id->get<std::string>(), nullptr};
        if (auto templateName = entry.find("Template"); templateName != entry.end()) {
            if (!templateName->is_string())
                return Fail(settings->name, where + " (" + data.ScreenId + "): \"Template\" must be a text");
            data.Template = catalogue.Find(templateName->get<std::string>());
            if (data.Template == nullptr)
                engine::Log::Error("[UISettings] " + settings->name + ": screen " + data.ScreenId + " names template " +
                                   templateName->get<std::string>() + ", which the template catalogue lacks");
        }
        settings->screens.push_back(std::move(data));
    }
    // With a current engine this also removes the entries left without a template above; without
    // one they stay.
    settings->Validate();
    return settings;
}

}  // namespace UIFramework
