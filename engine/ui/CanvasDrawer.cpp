/*
 * Fills a render frame with the quads of the active canvases, visiting each canvas's elements and
 * letting their enabled graphics append through a painter. The same pass prepares at most one
 * hidden label per frame, which spreads that work out. The queues of labels still to do are kept
 * per canvas in hidden_ from one frame to the next.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTextureStore.h"

namespace engine {

CanvasDrawer::CanvasDrawer(Renderer& renderer, FontRasterizer* fonts)
    : shapes_(renderer), texts_(std::make_shared<TextTextureStore>(renderer, fonts)) {}

CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::Collect(const Engine& engine, RenderFrame& frame) {
    list_.Active(engine, canvases_);
    bool prepared = false;
    for (Canvas* canvas : canvases_) {
        // Set before the painter is made and the tree visited, so both see a canvas already sized
        // for this frame.
        canvas->SetViewportSize(frame.camera.viewport.Size());
        CanvasPainter painter(frame, *canvas, shapes_, texts_);
        auto draw = [&painter](SceneObject& object, const ElementState& state) {
            for (const auto& component : object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic && graphic->Enabled()) graphic->AppendQuads(painter, state.frame, state.alpha);
            }
        };
        canvas_tree::Visit(*canvas, draw);
        // Once one canvas has prepared a label, the later ones wait for another frame.
        if (!prepared) prepared = PrepareHiddenLabel(*canvas, painter);
    }
}

bool CanvasDrawer::PrepareHiddenLabel(Canvas& canvas, CanvasPainter& painter) {
    std::erase_if(hidden_, [](const HiddenLabels& entry) { return entry.canvas.Get() == nullptr; });
    auto known = std::find_if(hidden_.begin(), hidden_.end(),
                              [&canvas](const HiddenLabels& entry) { return entry.canvas.Get() == &canvas; });
    // The queue is built when a canvas is first seen and again when its scale factor changes.
    if (known == hidden_.end() || known->scale != painter.ScaleFactor()) {
        if (known == hidden_.end()) known = hidden_.insert(hidden_.end(), {canvas.RefAs<Canvas>(), 0.0f, {}});
        known->scale = painter.ScaleFactor();
        std::vector<Text*> texts;
        canvas.Owner().GetComponentsInChildren(texts, true);
        known->labels.clear();
        // Filled in reverse because labels are taken from the back: texts A, B, C are stored as C,
        // B, A and prepared from A on.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (!(*it)->Owner().ActiveInHierarchy() && !(*it)->Wraps()) known->labels.push_back((*it)->RefAs<Text>());
    }
    while (!known->labels.empty()) {
        Text* label = known->labels.back().Get();
        known->labels.pop_back();
        // A label gone, or shown meanwhile (drawn anyway), is passed over.
        if (!label || label->Owner().ActiveInHierarchy()) continue;
        label->Prepare(painter);
        return true;
    }
    return false;
}

std::size_t CanvasDrawer::TextTextureCount() const { return texts_->LiveTextures(); }

std::size_t CanvasDrawer::TextRasterizations() const { return texts_->Rasterizations(); }

}  // namespace engine
