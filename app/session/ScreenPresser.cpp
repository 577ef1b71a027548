/*
 * Turns a screen and a name into a button, and a button into a pointer press at its middle. Find
 * looks among the screen's fields first, then among the operations its buttons and toggles are
 * bound to. Tap asks WhyNotReached before it sends anything, so a refused tap leaves the canvas
 * input untouched and carries a reason. TapAt skips those checks and presses a bare point.
 */
#include "app/session/ScreenPresser.h"

#include <vector>

#include "app/session/ScreenLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/screens/ScreenFields.h"

namespace {

// The pointer id the presser's taps use, apart from real pointers.
constexpr int kPresserPointer = 1000;

// Unlike the walk in MenuNavigator, this one goes into inactive objects too, so the visitor has to
// test for activity itself.
template <class Visit>
void ForEachObject(engine::SceneObject& object, Visit& visit) {
    visit(object);
    for (engine::Transform* child : object.GetTransform().Children()) ForEachObject(child->Owner(), visit);
}

glm::vec2 Centre(const engine::Pressable& target) {
    const auto* rect = target.Owner().GetComponent<engine::RectTransform>();
    if (!rect) return glm::vec2(-1.0f);
    // The rectangle is x, y, width, height: (40, 60, 200, 100) has its middle at (140, 110).
    const glm::vec4 r = rect->ViewportRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// Without an argument, any argument of the operation matches.
bool Matches(const engine::Pressable& pressable, const std::string& operation, const std::string& argument) {
    auto fits = [&](const auto& binding) {
        return binding.operation == operation && (argument.empty() || binding.argument == argument);
    };
    if (const auto* button = dynamic_cast<const engine::Button*>(&pressable))
        for (const auto& binding : button->OnClick())
            if (fits(binding)) return true;
    if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&pressable))
        for (const auto& binding : toggle->OnValueChanged())
            if (fits(binding)) return true;
    return false;
}

}  // namespace

// A field of that name settles the search: if it is hidden or no button, that is the error, and
// the bindings are not tried. The argument plays no part for a field.
engine::Pressable* ScreenPresser::Find(UIFramework::ScreenId screen, const std::string& name,
                                       const std::string& argument, std::string& error) const {
    const std::string screenName = UIFramework::ToString(screen);
    engine::SceneObject* root = ScreenLookup::Object(screen);
    if (!root) {
        error = "the screen " + screenName + " is not registered";
        return nullptr;
    }
    if (!root->ActiveInHierarchy()) {
        error = "the screen " + screenName + " is not shown";
        return nullptr;
    }
    // Not every screen need be a ScreenFields; the cast then gives null and the search goes on to
    // the bindings.
    if (auto* fields = ScreenLookup::Find<ScreenFields>(screen))
        if (engine::SceneObject* field = fields->FieldObject(name)) {
            auto* pressable = field->GetComponent<engine::Pressable>();
            if (!pressable) {
                error = screenName + "." + name + " is not a button or toggle";
                return nullptr;
            }
            if (!field->ActiveInHierarchy()) {
                error = screenName + "." + name + " is not shown";
                return nullptr;
            }
            return pressable;
        }
    const std::string operation = screenName + "." + name;
    engine::Pressable* found = nullptr;
    auto visit = [&](engine::SceneObject& object) {
        // Once an object has matched, the walk still runs on but passes over the rest, so the
        // first matching object in hierarchy order wins.
        if (found || !object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components())
            if (auto* pressable = dynamic_cast<engine::Pressable*>(component.get());
                pressable && pressable->Enabled() && Matches(*pressable, operation, argument))
                found = pressable;
    };
    ForEachObject(*root, visit);
    if (!found)
        error = "no button bound to " + operation + (argument.empty() ? "" : " " + argument) + " is shown";
    return found;
}

// The checks run from the widest cause to the narrowest, so during a transition the reason names
// the transition and not the single button.
std::optional<std::string> ScreenPresser::WhyNotReached(engine::Pressable& target) const {
    if (ScreenLookup::InputBlocked()) return std::string("input is blocked while a window transition runs");
    if (!target.IsInteractable()) return std::string(target.Owner().Name() + " is not interactable");
    const engine::CanvasHit hit = input_.Raycast(Centre(target));
    // The ray must end at this very pressable. A graphic lying over it gives another pressable or
    // none, and is then named in the reason.
    if (hit.pressable == &target) return std::nullopt;
    if (hit.graphic) return "it is covered by " + hit.graphic->Owner().Name();
    return std::string("nothing is hit at its middle");
}

bool ScreenPresser::Tap(engine::Pressable& target, std::string& error) {
    if (auto why = WhyNotReached(target)) {
        error = "the tap does not reach " + target.Owner().Name() + ": " + *why;
        return false;
    }
    // The point is taken once, before the press, so down and up fall on the same spot even if the
    // press moves or scales the button.
    const glm::vec2 at = Centre(target);
    input_.PointerDown(kPresserPointer, at);
    input_.PointerUp(kPresserPointer, at);
    return true;
}

void ScreenPresser::TapAt(glm::vec2 reference) {
    engine::Canvas* canvas = ScreenLookup::MainCanvas();
    if (!canvas) return;
    const glm::vec2 size = canvas->Size();
    // Reference X counts from the canvas's middle on a canvas wider or narrower
    // than its reference resolution (1080 x 1920, or 1920 x 1080 in landscape).
    const glm::vec2 resolution = canvas->ReferenceResolution();
    // X shifts by half the difference in width, and Y is turned over because canvas units grow
    // upwards. On a 1200 x 1920 canvas with a 1080 x 1920 reference, (540, 100) becomes (540 + 60,
    // 1920 - 100) = (600, 1820).
    const glm::vec2 point(reference.x + (size.x - resolution.x) * 0.5f, resolution.y - reference.y);
    const glm::vec2 at = canvas->CanvasToViewport(point);
    input_.PointerDown(kPresserPointer, at);
    input_.PointerUp(kPresserPointer, at);
}
