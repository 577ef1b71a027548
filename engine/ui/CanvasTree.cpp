/*
 * Works out what canvas elements inherit: their layout frame, alpha and input flags. Walks from
 * the top use RootState once and then Descend for each child, while ResolveFrame finds a single
 * element's frame by climbing to its root canvas first.
 */
#include "engine/ui/CanvasTree.h"

namespace engine::canvas_tree {

// The climb does not stop at the first canvas: each one found higher up replaces the last, which
// leaves the outermost.
Canvas* RootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) root = canvas;
    return root;
}

namespace {

// Recurses up to the root and builds the frames on the way back down. The root canvas's frame
// comes from its size alone; its object's rect transform and scale are not applied.
LayoutFrame FrameBelow(const SceneObject& object, const Canvas* root) {
    if (root && &root->Owner() == &object) return LayoutFrame::Root(root->Size());
    const Transform* parent = object.GetTransform().Parent();
    const LayoutFrame above =
        parent ? FrameBelow(parent->Owner(), root) : LayoutFrame::Root(Canvas::kReferenceResolution);
    const glm::vec3 scale = object.GetTransform().LocalScale();
    return LayoutFrame::Child(above, object.GetComponent<RectTransform>(), {scale.x, scale.y});
}

}  // namespace

LayoutFrame ResolveFrame(const SceneObject& object) { return FrameBelow(object, RootCanvasOf(object)); }

ElementState Descend(const ElementState& parent, const SceneObject& object) {
    ElementState state = parent;
    const glm::vec3 scale = object.GetTransform().LocalScale();
    state.frame = LayoutFrame::Child(parent.frame, object.GetComponent<RectTransform>(), {scale.x, scale.y});
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25. The two flags can only turn from true to
        // false on the way down.
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
    return state;
}

ElementState RootState(const Canvas& canvas) {
    ElementState state;
    state.frame = LayoutFrame::Root(canvas.Size());
    if (const auto* group = canvas.Owner().GetComponent<CanvasGroup>()) {
        state.alpha = group->Alpha();
        state.interactable = group->Interactable();
        state.blocksRaycasts = group->BlocksRaycasts();
    }
    return state;
}

}  // namespace engine::canvas_tree
