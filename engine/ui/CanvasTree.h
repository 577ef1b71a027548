#pragma once
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What an element inherits from the elements above it.
struct ElementState {
    LayoutFrame frame;
    float alpha = 1.0f;         // product of the canvas groups' alphas
    bool interactable = true;   // every canvas group above is interactable
    bool blocksRaycasts = true; // every canvas group above blocks raycasts
};

// Walks of canvas trees, shared by drawing and hit-testing so that both see
// the same elements in the same order.
namespace canvas_tree {

// The outermost canvas at or above the object, or null.
Canvas* RootCanvasOf(const SceneObject& object);

// The frame of an element, resolved from its root canvas down (an element on
// no canvas is laid out in a canvas of the reference resolution).
LayoutFrame ResolveFrame(const SceneObject& object);

// The state an element passes on to its children: its frame below the
// parent's, and its canvas group folded in.
ElementState Descend(const ElementState& parent, const SceneObject& object);

// The state the canvas's own object has.
ElementState RootState(const Canvas& canvas);

// Calls visit(object, state) for the canvas's object and every active
// element below it, parents before children, siblings in order: the order
// they draw in.
template <class Visitor>
void VisitElements(SceneObject& object, const ElementState& state, Visitor& visit) {
    visit(object, state);
    const auto& children = object.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->Owner();
        if (!child.ActiveInHierarchy()) continue;
        VisitElements(child, Descend(state, child), visit);
    }
}

template <class Visitor>
void Visit(Canvas& canvas, Visitor& visit) {
    VisitElements(canvas.Owner(), RootState(canvas), visit);
}

}  // namespace canvas_tree
}  // namespace engine
