#include "engine/ui/CanvasList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"

namespace engine {

const std::vector<Canvas*>& CanvasList::CanvasesOf(const Scene& scene) {
    auto listed = std::find_if(scenes_.begin(), scenes_.end(), [&scene](const Listed& l) { return l.scene == &scene; });
    if (listed == scenes_.end()) listed = scenes_.insert(scenes_.end(), {&scene, 0, {}});
    if (listed->stamp != scene.ContentsStamp()) {
        listed->stamp = scene.ContentsStamp();
        listed->canvases.clear();
        for (const auto& object : scene.Objects())
            if (Canvas* canvas = object->GetComponent<Canvas>()) listed->canvases.push_back(canvas);
    }
    return listed->canvases;
}

void CanvasList::Active(const Engine& engine, std::vector<Canvas*>& out) {
    // Scenes unloaded since are forgotten; a stamp is never shared, so a new
    // scene at a forgotten one's address is listed afresh.
    std::erase_if(scenes_, [&engine](const Listed& l) {
        return std::none_of(engine.Scenes().begin(), engine.Scenes().end(),
                            [&l](const auto& scene) { return scene.get() == l.scene; });
    });
    out.clear();
    for (const auto& scene : engine.Scenes()) {
        for (Canvas* canvas : CanvasesOf(*scene)) {
            if (!canvas->Owner().ActiveInHierarchy() || !canvas->Enabled() ||
                canvas_tree::RootCanvasOf(canvas->Owner()) != canvas)
                continue;
            // Insertion keeps equal sort orders in scene order and needs no
            // scratch storage.
            auto at = out.end();
            while (at != out.begin() && (*(at - 1))->SortOrder() > canvas->SortOrder()) --at;
            out.insert(at, canvas);
        }
    }
}

}  // namespace engine
