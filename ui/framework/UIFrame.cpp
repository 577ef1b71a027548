/*
 * Ties the two screen layers, the settings and the canvas together and passes each request on to
 * the layer that can serve it. The layers, canvas and raycaster are held as references that are
 * resolved at each use, so a missing layer ends in an error message, an empty result or no action.
 * Initialize has to run before screens are registered or opened, because it is what finds the
 * layers. LoadSettings then clones and registers the screens and opens the first one. In the other
 * direction, the window layer's block and unblock events switch the raycaster.
 */
#include "ui/framework/UIFrame.h"

#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "ui/framework/FrameRef.h"

namespace UIFramework {

namespace {

// The empty views of WindowHistory and WindowQueue point into these two containers. They live as
// long as the program, so the iterators stay valid after the call returns; those of a local
// container would not.
const std::vector<WindowHistoryEntry> kNoHistory;
const std::deque<WindowHistoryEntry> kNoQueue;

template <class T>
T* FindInChildren(engine::SceneObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    // The first match wins; further layers of the same type below the frame are not used.
    return found.empty() ? nullptr : found.front();
}

}  // namespace

engine::Ref<UIFrame> FrameRef(UIFrame* frame) { return frame ? frame->RefAs<UIFrame>() : engine::Ref<UIFrame>(); }

UIFramework::ScreenId UIFrame::CurrentWindow() const {
    const WindowUILayer* layer = windowLayer.Get();
    const IWindowController* current = layer ? layer->CurrentWindow() : nullptr;
    return current ? current->ScreenId() : NoScreen;
}

WindowUILayer::HistoryView UIFrame::WindowHistory() const {
    if (const WindowUILayer* layer = windowLayer.Get()) return layer->WindowHistory();
    return WindowUILayer::HistoryView(kNoHistory.crbegin(), kNoHistory.crend());
}

WindowUILayer::QueueView UIFrame::WindowQueue() const {
    if (const WindowUILayer* layer = windowLayer.Get()) return layer->WindowQueue();
    return WindowUILayer::QueueView(kNoQueue.cbegin(), kNoQueue.cend());
}

engine::Canvas* UIFrame::MainCanvas() {
    // A failed search leaves the reference empty, so the next call searches again.
    if (!mainCanvas) {
        if (auto* canvas = Owner().GetComponent<engine::Canvas>()) mainCanvas = canvas->RefAs<engine::Canvas>();
    }
    return mainCanvas.Get();
}

void UIFrame::OnCreated() {
    // LoadSettings is private and called only from here. With the flag off, whoever created the
    // frame calls Initialize and registers the screens itself.
    if (!initializeOnCreation) return;
    Initialize();
    LoadSettings();
}

// A layer that is already held is skipped on a repeated call, which also keeps the block handlers
// from being added twice. The raycaster is looked up afresh each time.
void UIFrame::Initialize() {
    if (!panelLayer) {
        if (auto* layer = FindInChildren<PanelUILayer>(Owner())) {
            panelLayer = layer->RefAs<PanelUILayer>();
            layer->Initialize();
        } else {
            engine::Log::Error("[UI Frame] UI Frame lacks Panel Layer!");
        }
    }
    if (!windowLayer) {
        if (auto* layer = FindInChildren<WindowUILayer>(Owner())) {
            windowLayer = layer->RefAs<WindowUILayer>();
            layer->Initialize();
            // The handlers capture a reference instead of the bare pointer, so an event raised
            // after the frame is gone does nothing.
            auto self = RefAs<UIFrame>();
            layer->RequestScreenBlock().Add([self] {
                if (UIFrame* frame = self.Get()) frame->OnRequestScreenBlock();
            });
            layer->RequestScreenUnblock().Add([self] {
                if (UIFrame* frame = self.Get()) frame->OnRequestScreenUnblock();
            });
        } else {
            engine::Log::Error("[UI Frame] UI Frame lacks Window Layer!");
        }
    }
    // Without a canvas, or without a raycaster on its object, the reference is left empty and the
    // block and unblock requests have no effect.
    engine::Canvas* canvas = MainCanvas();
    auto* raycaster = canvas ? canvas->Owner().GetComponent<engine::GraphicRaycaster>() : nullptr;
    graphicRaycaster =
        raycaster ? raycaster->RefAs<engine::GraphicRaycaster>() : engine::Ref<engine::GraphicRaycaster>();
}

// A faulty entry is reported and skipped on its own, and the remaining entries still load. The
// layers must have been found by now, or RegisterScreen can only report them as missing.
void UIFrame::LoadSettings() {
    if (!settings) return;
    engine::Engine& engine = Owner().GetEngine();
    for (const UIData& entry : settings->screens) {
        const std::optional<UIFramework::ScreenId> id = ParseScreenId(entry.ScreenId);
        if (!id) {
            engine::Log::Error("[UIConfig] Screen id " + entry.ScreenId + " names no screen! Skipping it.");
            continue;
        }
        if (entry.Template == nullptr) {
            engine::Log::Error("[UIConfig] Screen " + entry.ScreenId + " has no template! Skipping it.");
            continue;
        }
        engine::SceneObject& clone = engine.Clone(*entry.Template, nullptr);
        auto* controller = clone.GetComponent<IUIScreenController>();
        if (controller == nullptr) {
            engine::Log::Error("[UIConfig] Screen doesn't contain a ScreenController! Skipping " + entry.ScreenId);
            continue;
        }
        RegisterScreen(*id, *controller, &clone.GetTransform());
        // Comes after registration and placement but before the opening below, so this step cannot
        // switch off the window that has just been opened.
        if (settings->deactivateScreenObjects && clone.ActiveSelf()) clone.SetActive(false);
    }
    if (settings->screens.empty()) return;
    // The first listed entry decides, and it is requested from the window layer only; a panel in
    // first place is not passed to the panel layer.
    const std::string& first = settings->screens.front().ScreenId;
    if (const std::optional<UIFramework::ScreenId> id = ParseScreenId(first)) {
        OpenWindow(*id);
    } else {
        engine::Log::Error("[UIConfig] Screen id " + first + " names no screen! No window is opened.");
    }
}

void UIFrame::ShowPanel(UIFramework::ScreenId screenId) {
    if (PanelUILayer* layer = RequirePanelLayer(screenId)) layer->ShowScreenById(screenId);
}

void UIFrame::HidePanel(UIFramework::ScreenId screenId) {
    if (PanelUILayer* layer = RequirePanelLayer(screenId)) layer->HideScreenById(screenId);
}

void UIFrame::OpenWindow(UIFramework::ScreenId screenId) {
    if (WindowUILayer* layer = RequireWindowLayer(screenId)) layer->ShowScreenById(screenId);
}

void UIFrame::CloseWindow(UIFramework::ScreenId screenId) {
    if (WindowUILayer* layer = RequireWindowLayer(screenId)) layer->HideScreenById(screenId);
}

// Having no layer or no current window is a normal case here and is not reported, unlike in
// CloseWindow, which reports a missing layer.
void UIFrame::CloseCurrentWindow() {
    const WindowUILayer* layer = windowLayer.Get();
    if (const IWindowController* current = layer ? layer->CurrentWindow() : nullptr) CloseWindow(current->ScreenId());
}

void UIFrame::ShowScreen(UIFramework::ScreenId screenId) {
    const std::type_info* type = nullptr;
    if (!IsScreenRegistered(screenId, type)) {
        engine::Log::Error("Tried to open Screen id " + ToString(screenId) +
                           " but it's not registered as Window or Panel!");
        return;
    }
    // The type is the interface that IsScreenRegistered reports, not the controller's concrete
    // class, so this comparison also holds for derived windows. Anything else is a panel, since
    // unregistered screens have returned above.
    if (*type == typeid(IWindowController)) {
        OpenWindow(screenId);
    } else {
        ShowPanel(screenId);
    }
}

void UIFrame::RegisterScreen(UIFramework::ScreenId screenId, IUIScreenController& controller,
                             engine::Transform* screenTransform) {
    // The frame is set before the layer is looked up, so the controller has it even when the layer
    // is missing and nothing gets registered. A controller that is neither window nor panel gets
    // its frame and nothing more.
    controller.SetFrame(this);
    if (auto* window = dynamic_cast<IWindowController*>(&controller)) {
        WindowUILayer* layer = RequireWindowLayer(screenId);
        if (layer == nullptr) return;
        layer->RegisterScreen(screenId, *window);
        if (screenTransform) layer->ReparentScreen(controller, *screenTransform);
    } else if (auto* panel = dynamic_cast<IPanelController*>(&controller)) {
        PanelUILayer* layer = RequirePanelLayer(screenId);
        if (layer == nullptr) return;
        layer->RegisterScreen(screenId, *panel);
        if (screenTransform) layer->ReparentScreen(controller, *screenTransform);
    }
}

bool UIFrame::IsPanelOpen(UIFramework::ScreenId panelId) const {
    // A missing layer is reported even for this query, and the answer is then false.
    const PanelUILayer* layer = RequirePanelLayer(panelId);
    return layer != nullptr && layer->IsPanelVisible(panelId);
}

// Each half checks its own layer, so a missing window layer does not stop the panels from being
// hidden.
void UIFrame::HideAll(bool animate) {
    CloseAllWindows(animate);
    HideAllPanels(animate);
}

void UIFrame::HideAllPanels(bool animate) {
    if (PanelUILayer* layer = panelLayer.Get()) {
        layer->HideAll(animate);
    } else {
        engine::Log::Error("[UI Frame] Cannot hide the panels: UI Frame lacks Panel Layer!");
    }
}

void UIFrame::CloseAllWindows(bool animate) {
    if (WindowUILayer* layer = windowLayer.Get()) {
        layer->HideAll(animate);
    } else {
        engine::Log::Error("[UI Frame] Cannot close the windows: UI Frame lacks Window Layer!");
    }
}

IUIScreenController* UIFrame::FindScreen(UIFramework::ScreenId screenId) const {
    if (const WindowUILayer* layer = windowLayer.Get())
        if (IWindowController* window = layer->FindScreen(screenId)) return window;
    if (const PanelUILayer* layer = panelLayer.Get())
        if (IPanelController* panel = layer->FindScreen(screenId)) return panel;
    return nullptr;
}

bool UIFrame::IsScreenRegistered(UIFramework::ScreenId screenId) const {
    const std::type_info* type = nullptr;
    return IsScreenRegistered(screenId, type);
}

bool UIFrame::IsScreenRegistered(UIFramework::ScreenId screenId, const std::type_info*& type) const {
    if (const WindowUILayer* layer = windowLayer.Get(); layer && layer->IsScreenRegistered(screenId)) {
        type = &typeid(IWindowController);
        return true;
    }
    if (const PanelUILayer* layer = panelLayer.Get(); layer && layer->IsScreenRegistered(screenId)) {
        type = &typeid(IPanelController);
        return true;
    }
    // Cleared on a miss so that the caller cannot go on with a type left over from an earlier
    // call.
    type = nullptr;
    return false;
}

// This is a switch and not a counter: after two block requests a single unblock turns input back
// on. The window layer does the bookkeeping and asks for the unblock once no transition is left.
void UIFrame::OnRequestScreenBlock() {
    if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(false);
}

void UIFrame::OnRequestScreenUnblock() {
    if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(true);
}

// Reports the ignored request itself, so callers need only test the result for null.
PanelUILayer* UIFrame::RequirePanelLayer(UIFramework::ScreenId screenId) const {
    PanelUILayer* layer = panelLayer.Get();
    if (layer == nullptr)
        engine::Log::Error("[UI Frame] Panel request for " + ToString(screenId) +
                           " ignored: UI Frame lacks Panel Layer!");
    return layer;
}

WindowUILayer* UIFrame::RequireWindowLayer(UIFramework::ScreenId screenId) const {
    WindowUILayer* layer = windowLayer.Get();
    if (layer == nullptr)
        engine::Log::Error("[UI Frame] Window request for " + ToString(screenId) +
                           " ignored: UI Frame lacks Window Layer!");
    return layer;
}

}  // namespace UIFramework
