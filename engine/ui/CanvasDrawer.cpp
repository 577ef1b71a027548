#include "engine/ui/CanvasDrawer.h"

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextTextureStore.h"

namespace engine {

CanvasDrawer::CanvasDrawer(Renderer& renderer, FontRasterizer* fonts)
    : shapes_(renderer), texts_(std::make_shared<TextTextureStore>(renderer, fonts)) {}

CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::Collect(const Engine& engine, RenderFrame& frame) {
    canvas_tree::ActiveCanvases(engine, canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->SetViewportSize(frame.camera.viewport.Size());
        CanvasPainter painter(frame, *canvas, shapes_, texts_);
        auto draw = [&painter](SceneObject& object, const ElementState& state) {
            for (const auto& component : object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic && graphic->Enabled()) graphic->AppendQuads(painter, state.frame, state.alpha);
            }
        };
        canvas_tree::Visit(*canvas, draw);
    }
}

std::size_t CanvasDrawer::TextTextureCount() const { return texts_->LiveTextures(); }

std::size_t CanvasDrawer::TextRasterizations() const { return texts_->Rasterizations(); }

}  // namespace engine
