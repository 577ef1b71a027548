/*
 * Turns pointer events into presses and taps on pressables. Each event's position is mapped into
 * the viewport, then tested against the drawn canvases from front to back, and the graphic hit
 * leads up the tree to its pressable. A press is remembered by pointer id from down until up or
 * cancel, and every way of ending one goes through End. Targets are held as Refs and looked up
 * again before use, since a pressable can go away while it is held.
 */
#include "engine/ui/CanvasInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Pressable.h"

namespace engine {

namespace {

// The search starts at the graphic's own object. Disabled pressables are passed over in favour of
// one higher up, but an enabled one that is not interactable still stops the search.
Pressable* PressableAbove(const Graphic& graphic) {
    for (const Transform* t = &graphic.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->Owner().Components())
            if (auto* pressable = dynamic_cast<Pressable*>(component.get()); pressable && pressable->Enabled())
                return pressable;
    return nullptr;
}

}  // namespace

CanvasHit CanvasInput::Raycast(glm::vec2 position) {
    list_.Active(engine_, canvases_);
    // The list is in drawing order, so walking it backwards meets the topmost canvas first. A
    // canvas without a raycaster is skipped and does not shield those under it.
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        const auto* raycaster = (*canvas)->Owner().GetComponent<GraphicRaycaster>();
        if (!raycaster) continue;
        if (Graphic* graphic = raycaster->Raycast(position)) return {graphic, PressableAbove(*graphic)};
    }
    return {};
}

void CanvasInput::PointerDown(int pointerId, glm::vec2 position) {
    // A second down with the same id first ends the earlier press, so an id has at most one press.
    End(pointerId);
    Pressable* target = Raycast(position).pressable;
    if (!target || !target->IsInteractable()) return;
    presses_.push_back({pointerId, target->RefAs<Pressable>()});
    target->SetPressed(true);
}

void CanvasInput::PointerMove(int pointerId, glm::vec2 position) {
    Press* press = Find(pointerId);
    if (!press) return;
    Pressable* target = press->target.Get();
    if (!target) return;
    target->SetPressed(Raycast(position).pressable == target);
}

void CanvasInput::PointerUp(int pointerId, glm::vec2 position) {
    Press* press = Find(pointerId);
    if (!press) return;
    // The Ref is copied because End erases the press it sits in. End also runs before the tap, so
    // the pressed look is released by the time OnTapped runs.
    Ref<Pressable> target = press->target;
    End(pointerId);
    Pressable* pressable = target.Get();
    if (pressable && pressable->IsInteractable() && Raycast(position).pressable == pressable)
        pressable->OnTapped();
}

void CanvasInput::PointerCancel(int pointerId) { End(pointerId); }

// Each End removes at least the press just read from the back, so the loop comes to an end.
void CanvasInput::CancelAll() {
    while (!presses_.empty()) End(presses_.back().pointerId);
}

void CanvasInput::Handle(const PlatformEvent& event, const Viewport& viewport, glm::ivec2 windowSize,
                         glm::ivec2 drawableSize) {
    const glm::vec2 at = viewport.FromWindow(event.position, windowSize, drawableSize);
    switch (event.type) {
        case PlatformEventType::PointerDown: PointerDown(event.pointerId, at); break;
        case PlatformEventType::PointerMove: PointerMove(event.pointerId, at); break;
        case PlatformEventType::PointerUp: PointerUp(event.pointerId, at); break;
        case PlatformEventType::FocusLost: CancelAll(); break;
        default: break;
    }
}

Pressable* CanvasInput::Pressed(int pointerId) const {
    for (const Press& press : presses_)
        if (press.pointerId == pointerId) return press.target.Get();
    return nullptr;
}

CanvasInput::Press* CanvasInput::Find(int pointerId) {
    for (Press& press : presses_)
        if (press.pointerId == pointerId) return &press;
    return nullptr;
}

void CanvasInput::End(int pointerId) {
    const auto found = std::find_if(presses_.begin(), presses_.end(),
                                    [pointerId](const Press& press) { return press.pointerId == pointerId; });
    if (found == presses_.end()) return;
    // Copied before the erase, which invalidates the iterator. The press must be gone before the
    // check below, or it would count itself as still holding the pressable.
    Ref<Pressable> target = found->target;
    presses_.erase(found);
    if (Pressable* pressable = target.Get()) {
        // Another pointer may still hold the same pressable down.
        const bool held = std::any_of(presses_.begin(), presses_.end(),
                                      [&](const Press& press) { return press.target.Get() == pressable; });
        if (!held) pressable->SetPressed(false);
    }
}

}  // namespace engine
