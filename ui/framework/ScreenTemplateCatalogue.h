#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace UIFramework {

// The screen templates content offers to the settings asset, by name. The
// catalogue refers to the templates; their owner keeps them alive.
class ScreenTemplateCatalogue {
public:
    // A name registered again is reported and keeps its first template.
    void Register(const engine::Template& screenTemplate);
    void Register(std::string name, const engine::Template& screenTemplate);
    // The template of that name, or null.
    const engine::Template* Find(std::string_view name) const;

private:
    std::map<std::string, const engine::Template*, std::less<>> templates_;
};

}  // namespace UIFramework
