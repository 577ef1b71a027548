/*
 * Builds a notice window in one call: a root object carrying the overlay component, a panel under
 * it, and on the panel a title, a wrapped message, small print and an OK button. That button is
 * also the overlay's default, and pressing it closes the overlay.
 */
#include "services/local/NoticeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Text.h"
#include "services/local/OverlayWidgets.h"

NoticeOverlay& NoticeOverlay::Open(engine::Engine& engine, const std::string& title, const std::string& message,
                                   const std::string& smallPrint) {
    engine::SceneObject& root = MakeRoot(engine, "Notice", 0.55f);
    auto& overlay = root.AddComponent<NoticeOverlay>();
    engine::SceneObject& panel = OverlayWidgets::Panel(root, "Panel", {980.0f, 700.0f}, {0.0f, 0.0f}).Owner();
    OverlayWidgets::Label(panel, "Title", title, {900.0f, 80.0f}, {0.0f, 250.0f}, 52.0f);
    OverlayWidgets::Label(panel, "Message", message, {880.0f, 260.0f}, {0.0f, 60.0f}, 40.0f, OverlayWidgets::kSoftText)
        .SetWraps(true);
    OverlayWidgets::Label(panel, "SmallPrint", smallPrint, {940.0f, 60.0f}, {0.0f, -110.0f}, 28.0f,
                          OverlayWidgets::kSoftText);
    // The button's callback runs after Open has returned, so it holds a Ref and tests it before
    // use instead of keeping the bare reference.
    engine::Ref<NoticeOverlay> self = overlay.RefAs<NoticeOverlay>();
    overlay.SetDefaultButton(OverlayWidgets::Button(panel, "Notice.Close", "", "OK", {360.0f, 130.0f},
                                                    {0.0f, -250.0f}, [self] { if (self) self->Close(); }));
    return overlay;
}
