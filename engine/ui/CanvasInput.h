#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasList.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
class Pressable;

// What a tap at one point reaches.
struct CanvasHit {
    Graphic* graphic = nullptr;      // the topmost graphic hit, or null
    Pressable* pressable = nullptr;  // the enabled pressable nearest above it, or null
};

// Routes pointers to the canvases. Taps are tested against the raycasters of
// the drawn canvases, the last drawn canvas first; the first hit wins, so a
// canvas over another shields it. A pointer goes through three phases:
//  - down: the pressable it reaches, if interactable, is pressed;
//  - move: the press looks pressed only while the pointer is over it;
//  - up: the press becomes a tap when the pointer comes up over the same
//    pressable, still interactable; anywhere else the press is cancelled.
// Cancel ends a press without a tap (the platform took the pointer away).
// Positions are viewport pixels from the viewport's top-left corner.
class CanvasInput {
public:
    explicit CanvasInput(Engine& engine) : engine_(engine) {}
    CanvasInput(const CanvasInput&) = delete;
    CanvasInput& operator=(const CanvasInput&) = delete;

    CanvasHit Raycast(glm::vec2 position);

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    void PointerCancel(int pointerId);
    // Cancels every press (the window lost focus).
    void CancelAll();

    // Called by the event pump for each platform event: pointer events go to
    // the phases above at their position mapped into the viewport (window
    // coordinates and drawable pixels differ on HiDPI screens), losing the
    // focus cancels every press, other events are not the canvas's.
    void Handle(const PlatformEvent& event, const Viewport& viewport, glm::ivec2 windowSize,
                glm::ivec2 drawableSize);

    // The pressable a pointer holds pressed, or null.
    Pressable* Pressed(int pointerId) const;

private:
    struct Press {
        int pointerId;
        Ref<Pressable> target;
    };
    Press* Find(int pointerId);
    void End(int pointerId);

    Engine& engine_;
    CanvasList list_;
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
};

}  // namespace engine
