#pragma once
#include <memory>

#include "ui/framework/ATransitionComponent.h"
#include "ui/framework/AUIScreenController.h"
#include "ui/framework/PanelPriority.h"
#include "ui/framework/PanelProperties.h"
#include "ui/framework/WindowPriority.h"

namespace engine {
class SceneObject;
}

// How the screens come and go, as their templates author it: the
// transitions on each screen's object, and each template's properties. Every
// window queues (Enqueue) and keeps its place when another comes to the
// front: the game always closes a window before it opens the next, so a
// queued window shows once, when the last one has gone.
namespace ScreenMotion {

enum class Edge { Left, Right, Top, Bottom };

// A fade in (or, with `out`, a fade out) over `seconds`.
UIFramework::ATransitionComponent* Fade(engine::SceneObject& screen, float seconds, bool out);
// A slide in from, or out to, one edge of the screen. This and the stretch
// are short fades in place instead while the player's saved reduced-motion
// setting is on, read at each show and hide.
UIFramework::ATransitionComponent* Slide(engine::SceneObject& screen, Edge edge, bool out);
// The stretch from a point (or the shrink back) with a fade.
UIFramework::ATransitionComponent* Scale(engine::SceneObject& screen, float seconds, bool out);

template <class Screen, class Props>
void Window(Screen& window, std::shared_ptr<Props> props, UIFramework::ATransitionComponent* in,
            UIFramework::ATransitionComponent* out) {
    props->SetWindowQueuePriority(UIFramework::WindowPriority::Enqueue);
    props->SetHideOnForegroundLost(false);
    props->SetIsPopup(false);
    window.SetTemplateProperties(std::move(props));
    window.SetAnimIn(in);
    window.SetAnimOut(out);
}

template <class Screen, class Props>
void Panel(Screen& panel, std::shared_ptr<Props> props, UIFramework::PanelPriority priority,
           UIFramework::ATransitionComponent* in, UIFramework::ATransitionComponent* out) {
    props->SetPriority(priority);
    panel.SetTemplateProperties(std::move(props));
    panel.SetAnimIn(in);
    panel.SetAnimOut(out);
}

}  // namespace ScreenMotion
