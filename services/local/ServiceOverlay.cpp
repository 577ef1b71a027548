/*
 * Keeps the overlays in a list ordered by opening and routes keyboard, controller and pointer
 * events to the last one. An overlay enters the list when enabled and leaves it when disabled; one
 * that is closing is skipped at once, although its object lives until the end of the frame. Keys
 * either cancel the topmost overlay, move its highlight or click the highlighted button. Buttons
 * are not registered anywhere: they are found by walking the overlay's object tree at each
 * request, so hiding or disabling one takes effect at the next key.
 */
#include "services/local/ServiceOverlay.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/RectTransform.h"
#include "services/local/OverlayWidgets.h"

namespace {

// Above every canvas of the game's screens.
constexpr int kFirstSortOrder = 1000;

// The entries are references whose overlay may be gone, so users of the list must test each one
// before following it.
std::vector<engine::Ref<ServiceOverlay>>& Registry() {
    static std::vector<engine::Ref<ServiceOverlay>> open;
    return open;
}

// Walks depth first, a parent before its children, and this gives the highlight its order. An
// inactive object cuts off its whole branch, while a button that is not interactable is only left
// out itself.
void CollectButtons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* button = object.GetComponent<engine::Button>(); button && button->IsInteractable()) out.push_back(button);
    for (engine::Transform* child : object.GetTransform().Children()) CollectButtons(child->Owner(), out);
}

// Unlike CollectButtons, this also returns a button that is not interactable, which lets Press
// tell "not shown" from "cannot be pressed now". One matching binding among several is enough.
engine::Button* FindButton(engine::SceneObject& object, const std::string& operation, const std::string& argument) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (auto* button = object.GetComponent<engine::Button>()) {
        for (const auto& binding : button->OnClick())
            if (binding.operation == operation && binding.argument == argument) return button;
    }
    for (engine::Transform* child : object.GetTransform().Children())
        if (engine::Button* found = FindButton(child->Owner(), operation, argument)) return found;
    return nullptr;
}

}  // namespace

std::vector<ServiceOverlay*> ServiceOverlay::OpenOverlays() {
    std::vector<ServiceOverlay*> open;
    for (const auto& ref : Registry())
        if (ServiceOverlay* overlay = ref.Get(); overlay && !overlay->closing_) open.push_back(overlay);
    return open;
}

ServiceOverlay* ServiceOverlay::Topmost() {
    const auto open = OpenOverlays();
    return open.empty() ? nullptr : open.back();
}

ServiceOverlay* ServiceOverlay::Find(std::string_view name) {
    const auto open = OpenOverlays();
    // Searched from the end, so of two open overlays with the same name the later one is found.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->OverlayName() == name) return *it;
    return nullptr;
}

bool ServiceOverlay::Consume(const engine::PlatformEvent& event) {
    using engine::ControllerButton;
    using engine::Key;
    using engine::PlatformEventType;
    // A pointer that went down on an overlay is the overlay's until it comes
    // up, also when its tap has closed the overlay meanwhile.
    static bool pointerHeld = false;
    ServiceOverlay* top = Topmost();
    // This has to come before the test of `top`, which is null when the tap closed the last
    // overlay; the game would otherwise get a release without its press.
    if (event.type == PlatformEventType::PointerUp && pointerHeld) {
        pointerHeld = false;
        return true;
    }
    if (!top) return false;
    if (event.type == PlatformEventType::PointerDown) pointerHeld = true;
    // Highlighted picks the first pressable button when none is current, so Enter works even in an
    // overlay that set no default.
    const auto press = [top] {
        if (engine::Button* button = top->Highlighted()) button->Click();
    };
    // Switching fullscreen is the window's, overlay or not.
    const bool fullscreenKey = event.key == Key::F11 || (event.key == Key::Enter && (event.modifiers & engine::kModAlt));
    switch (event.type) {
        case PlatformEventType::KeyDown:
            if (fullscreenKey) return false;
            switch (event.key) {
                // Key repeats are ignored here and for Enter, or a held key would cancel one
                // overlay after another or press a button many times. The arrows do accept
                // repeats, so holding one runs through the buttons.
                case Key::Escape: case Key::Back: if (!event.repeat) top->Cancel(); break;
                case Key::Enter: case Key::Space: if (!event.repeat) press(); break;
                case Key::Left: case Key::Up: top->MoveHighlight(-1); break;
                case Key::Right: case Key::Down: case Key::Tab:
                    top->MoveHighlight(event.modifiers & engine::kModShift ? -1 : 1);
                    break;
                default: break;
            }
            return true;
        case PlatformEventType::ControllerButtonDown:
            switch (event.button) {
                case ControllerButton::B: case ControllerButton::Back: top->Cancel(); break;
                case ControllerButton::A: press(); break;
                case ControllerButton::DPadLeft: case ControllerButton::DPadUp: top->MoveHighlight(-1); break;
                case ControllerButton::DPadRight: case ControllerButton::DPadDown: top->MoveHighlight(1); break;
                default: break;
            }
            return true;
        case PlatformEventType::KeyUp:
        case PlatformEventType::Text:
        case PlatformEventType::PointerDown:
        case PlatformEventType::PointerMove:
        case PlatformEventType::PointerUp:
        case PlatformEventType::ControllerButtonUp:
        case PlatformEventType::ControllerAxisMotion: return true;
        default: return false;
    }
}

engine::Button* ServiceOverlay::ShownButton(const std::string& name, const std::string& argument) {
    // The overlay's name is put in front, so "Copy" on "ShareSheet" looks for "ShareSheet.Copy".
    // Buttons must be built with that full operation to be found.
    return closing_ ? nullptr : FindButton(Owner(), std::string(OverlayName()) + "." + name, argument);
}

bool ServiceOverlay::Press(const std::string& name, const std::string& argument, std::string& error) {
    const std::string operation = std::string(OverlayName()) + "." + name;
    engine::Button* button = ShownButton(name, argument);
    if (!button) {
        error = "the " + std::string(OverlayName()) + " overlay shows no button " + name +
                (argument.empty() ? "" : " " + argument);
        return false;
    }
    if (!button->Click()) {
        error = "the button " + operation + (argument.empty() ? "" : " " + argument) + " cannot be pressed now";
        return false;
    }
    return true;
}

std::vector<engine::Button*> ServiceOverlay::PressableButtons() {
    std::vector<engine::Button*> buttons;
    CollectButtons(Owner(), buttons);
    return buttons;
}

engine::Button* ServiceOverlay::Highlighted() {
    if (closing_) return nullptr;
    const auto buttons = PressableButtons();
    if (buttons.empty()) return nullptr;
    engine::Button* current = highlighted_.Get();
    // The remembered button may have been destroyed, hidden or made non-interactable since. Its
    // pointer is only compared with the pressable ones, not followed, and the first of those takes
    // over when it is not among them.
    if (std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
        current = buttons.front();
        ShowHighlight(current);
    }
    return current;
}

void ServiceOverlay::SetDefaultButton(engine::Button& button) { ShowHighlight(&button); }

void ServiceOverlay::MoveHighlight(int step) {
    const auto buttons = PressableButtons();
    if (buttons.empty()) return;
    const auto found = std::find(buttons.begin(), buttons.end(), highlighted_.Get());
    const int count = static_cast<int>(buttons.size());
    // If the current button is no longer pressable, the highlight goes to the first one whatever
    // the step.
    const int at = found == buttons.end() ? 0 : static_cast<int>(found - buttons.begin()) + step;
    // The remainder of a negative number is negative in C++, hence the added count. With 5
    // buttons, stepping back from 0 gives -1, then 4, the last one; stepping on from 4 gives 5,
    // then 0.
    ShowHighlight(buttons[static_cast<std::size_t>(((at % count) + count) % count)]);
}

void ServiceOverlay::ShowHighlight(engine::Button* button) {
    highlighted_ = button ? button->RefAs<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) return;
    // A light veil over the highlighted button, moved from button to button.
    if (!highlight_) {
        // Built at the first highlight and again if it was destroyed along with the button it lay
        // on. Its zero size does not matter, because it is stretched over the button below.
        engine::SceneObject& veil = OverlayWidgets::Panel(button->Owner(), "Highlight", {0.0f, 0.0f}, {0.0f, 0.0f},
                                                          {1.0f, 1.0f, 1.0f, OverlayWidgets::kHighlightVeil})
                                        .Owner();
        // The veil covers the button, so it must let taps through.
        veil.GetComponent<engine::CanvasImage>()->SetRaycastTarget(false);
        highlight_ = veil.GetRef();
    }
    highlight_->GetTransform().SetParent(&button->Owner().GetTransform(), false);
    // Stretched again at each move, since the buttons differ in size.
    highlight_->GetComponent<engine::RectTransform>()->Stretch(glm::vec4(-8.0f));
}

void ServiceOverlay::Close() {
    if (closing_) return;
    // Set before Destroy, so lookups and key handling pass over this overlay at once and a second
    // Close does nothing. The object stays usable until the end of the frame, which callers rely
    // on when they still use Owner() after closing.
    closing_ = true;
    Owner().GetEngine().Destroy(Owner());
}

void ServiceOverlay::OnEnabled() {
    auto& open = Registry();
    std::erase_if(open, [](const engine::Ref<ServiceOverlay>& ref) { return !ref; });
    // Added at the end, so an overlay that is disabled and enabled again comes back as the
    // topmost.
    open.push_back(RefAs<ServiceOverlay>());
}

void ServiceOverlay::OnDisabled() {
    std::erase_if(Registry(), [this](const engine::Ref<ServiceOverlay>& ref) { return !ref || ref.Get() == this; });
}

engine::SceneObject& ServiceOverlay::MakeRoot(engine::Engine& engine, const std::string& name, float shade) {
    // Each overlay draws above those opened before it.
    static int opened = 0;
    // The counter does not go down when overlays close: the first gets 1001 and the next 1002,
    // even if the first is already gone.
    return OverlayWidgets::Root(engine, name, kFirstSortOrder + ++opened, {0.0f, 0.0f, 0.0f, shade});
}
