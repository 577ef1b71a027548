/*
 * Indexes screen templates by name. Registering under a template's own name goes through the
 * overload that takes a name, so both share one duplicate check.
 */
#include "ui/framework/ScreenTemplateCatalogue.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Template.h"

namespace UIFramework {

void ScreenTemplateCatalogue::Register(const engine::Template& screenTemplate) {
    Register(screenTemplate.Name(), screenTemplate);
}

void ScreenTemplateCatalogue::Register(std::string name, const engine::Template& screenTemplate) {
    // On a duplicate, emplace leaves the existing entry alone and returns it. The message takes
    // the name from there because the parameter may already have been moved from.
    auto [it, added] = templates_.emplace(std::move(name), &screenTemplate);
    if (!added)
        engine::Log::Error("[UIConfig] Screen template " + it->first + " is registered twice; keeping the first.");
}

const engine::Template* ScreenTemplateCatalogue::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace UIFramework
