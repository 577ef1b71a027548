/*
 * Checks the templates of a settings asset by building each one once and looking for a screen
 * controller on its root. Validate collects the failing entries first, then reports them, and last
 * removes them from the list, which keeps the order of the others.
 */
#include "ui/framework/UISettings.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "ui/framework/IUIScreenController.h"

namespace UIFramework {

namespace {

// Builds the template into an inactive object, so no hook of what it adds
// runs, and looks at the root's components.
bool CarriesScreenController(engine::Engine& engine, const engine::Template& screenTemplate) {
    engine::SceneObject& probe = engine.CreateObject(screenTemplate.Name() + "(Probe)");
    probe.SetActive(false);
    screenTemplate.Build(probe);
    const bool carries = probe.GetComponent<IUIScreenController>() != nullptr;
    engine.Destroy(probe);
    return carries;
}

}  // namespace

void UISettings::Validate() {
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine no template can be probed, so the list stays as it is, entries with no
    // template included.
    if (engine == nullptr) return;
    std::vector<const UIData*> invalid;
    for (const UIData& entry : screens)
        if (entry.Template == nullptr || !CarriesScreenController(*engine, *entry.Template)) invalid.push_back(&entry);
    if (invalid.empty()) return;
    engine::Log::Error(
        "[UISettings] Some SceneObjects that were added to the Screen Template List didn't have ScreenControllers "
        "attached to them! Removing.");
    for (const UIData* entry : invalid)
        engine::Log::Error("[UISettings] Removed " + entry->ScreenId + " from " + name +
                           " as it has no Screen Controller attached!");
    // Entries are compared by address, so of two with the same ScreenId only the failing one goes.
    // The collected pointers lead into this list and must not be used after the removal.
    std::erase_if(screens, [&invalid](const UIData& entry) {
        return std::find(invalid.begin(), invalid.end(), &entry) != invalid.end();
    });
}

}  // namespace UIFramework
