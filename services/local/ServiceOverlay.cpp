#include "services/local/ServiceOverlay.h"

#include "engine/base/Ref.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "services/local/OverlayWidgets.h"

namespace {

// Above every canvas of the game's screens.
constexpr int kFirstSortOrder = 1000;

std::vector<engine::Ref<ServiceOverlay>>& Registry() {
    static std::vector<engine::Ref<ServiceOverlay>> open;
    return open;
}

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
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->OverlayName() == name) return *it;
    return nullptr;
}

bool ServiceOverlay::Consume(const engine::PlatformEvent& event) {
    using engine::PlatformEventType;
    ServiceOverlay* top = Topmost();
    if (!top) return false;
    switch (event.type) {
        case PlatformEventType::KeyDown:
            if (!event.repeat && (event.key == engine::Key::Escape || event.key == engine::Key::Back)) top->Cancel();
            return true;
        case PlatformEventType::ControllerButtonDown:
            if (event.button == engine::ControllerButton::B || event.button == engine::ControllerButton::Back)
                top->Cancel();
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

void ServiceOverlay::Close() {
    if (closing_) return;
    closing_ = true;
    Owner().GetEngine().Destroy(Owner());
}

void ServiceOverlay::OnEnabled() {
    auto& open = Registry();
    std::erase_if(open, [](const engine::Ref<ServiceOverlay>& ref) { return !ref; });
    open.push_back(RefAs<ServiceOverlay>());
}

void ServiceOverlay::OnDisabled() {
    std::erase_if(Registry(), [this](const engine::Ref<ServiceOverlay>& ref) { return !ref || ref.Get() == this; });
}

engine::SceneObject& ServiceOverlay::MakeRoot(engine::Engine& engine, const std::string& name, float shade) {
    // Each overlay draws above those opened before it.
    static int opened = 0;
    return OverlayWidgets::Root(engine, name, kFirstSortOrder + ++opened, {0.0f, 0.0f, 0.0f, shade});
}
