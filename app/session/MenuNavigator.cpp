/*
 * Keeps a highlight on one button of the screen in front and draws a frame of four bars around it.
 * An arrow gathers the buttons a tap would reach now, then either starts at the first one or steps
 * to the best one that way; a press goes through ScreenPresser. Update runs once a frame and after
 * a highlight is placed: it lets go of a button whose screen is no longer in front, looks for a
 * new first button while the keys are in use, and lays the frame around the button's present
 * rectangle. The three share highlighted_, front_ and inUse_, and front_ must name the screen the
 * highlight was chosen on.
 */
#include "app/session/MenuNavigator.h"

#include <cmath>
#include <limits>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIFrame.h"

namespace {

// Canvas units from the button's edge to the middle of a bar. With bars 8 thick, a bar reaches 4
// back towards the button, which leaves a gap of 10.
constexpr float kMarkerMargin = 14.0f;
constexpr float kMarkerThickness = 8.0f;
const glm::vec4 kMarkerColour(1.0f, 0.86f, 0.25f, 1.0f);

glm::vec2 CentreOf(const engine::Pressable& pressable) {
    // The origin is a fallback for an object without a rectangle; candidates have passed OnShow,
    // which demands one.
    const auto* rect = pressable.Owner().GetComponent<engine::RectTransform>();
    return rect ? rect->DrawnRect().Centre() : glm::vec2(0.0f);
}

// A button that leaves the screen the way the player came.
bool IsWayBack(const engine::Pressable& pressable) {
    // A toggle is not a Button, so it counts as going forward.
    const auto* button = dynamic_cast<const engine::Button*>(&pressable);
    if (!button) return false;
    // Operations read as screen, dot, method, so the suffix matches the back operation of
    // whichever screen the button is bound to.
    for (const engine::Button::ClickBinding& binding : button->OnClick())
        if (binding.operation.ends_with(".OnBack")) return true;
    return false;
}

// Whether a player can see it: a button folded away (scaled to nothing) is
// still active, but not on show.
bool OnShow(const engine::Pressable& pressable) {
    const auto* rect = pressable.Owner().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Both sides must measure at least one canvas unit, so a button squeezed flat in one direction
    // is out too.
    const glm::vec2 size = rect->DrawnRect().size;
    return size.x >= 1.0f && size.y >= 1.0f;
}

// Depth first, a parent before its children. An inactive object ends the walk for its whole
// subtree. The visitor is taken by reference, so it must be a named object, and what it gathers
// stays with the caller.
template <class Visit>
void ForEachActive(engine::SceneObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (engine::Transform* child : object.GetTransform().Children()) ForEachActive(child->Owner(), visit);
}

// Whether the screen in front is the rate-us popup.
bool IsPopup(const engine::SceneObject* front) {
    // The test for null matters: Object gives null for an unregistered popup, and two nulls would
    // otherwise compare equal.
    return front && front == ScreenLookup::Object(UIFramework::ScreenId::RateUsPopup);
}

}  // namespace

engine::Pressable* MenuNavigator::Highlighted() const { return highlighted_.Get(); }

// Built anew for each use, in hierarchy order, since what a tap reaches changes as windows slide.
// WhyNotReached casts a ray at each button's middle, so covered buttons drop out, and the list is
// empty while a transition blocks input.
std::vector<engine::Pressable*> MenuNavigator::Candidates() const {
    std::vector<engine::Pressable*> found;
    engine::SceneObject* front = ScreenLookup::Front();
    if (!front) return found;
    auto visit = [&](engine::SceneObject& object) {
        for (const auto& component : object.Components())
            if (auto* pressable = dynamic_cast<engine::Pressable*>(component.get());
                pressable && pressable->IsInteractable() && OnShow(*pressable) && !presser_.WhyNotReached(*pressable))
                found.push_back(pressable);
    };
    ForEachActive(*front, visit);
    return found;
}

engine::Pressable* MenuNavigator::First(const std::vector<engine::Pressable*>& candidates) {
    // The top-left button that goes forward (a card, not the back button);
    // the back button only when there is nothing else.
    engine::Pressable* first = nullptr;
    for (engine::Pressable* c : candidates) {
        // The first candidate starts the search, and a forward button replaces a back button
        // wherever the two lie. Position decides only between two of the same kind.
        if (!first || (IsWayBack(*first) && !IsWayBack(*c))) {
            first = c;
            continue;
        }
        if (IsWayBack(*c) && !IsWayBack(*first)) continue;
        const glm::vec2 a = CentreOf(*c), b = CentreOf(*first);
        // Y grows upwards, so the larger y is higher. Centres within one unit count as one row,
        // where the smaller x wins: (100, 800.5) beats (300, 800), as half a unit is no new row.
        if (a.y > b.y + 1.0f || (std::fabs(a.y - b.y) <= 1.0f && a.x < b.x)) first = c;
    }
    return first;
}

// With no candidate it changes nothing, so inUse_ stays set and Update tries again next frame.
// Otherwise front_ must be set before Update is called, or Update would see a changed screen, drop
// the new highlight and come back here.
void MenuNavigator::HighlightFirst(const std::vector<engine::Pressable*>& candidates) {
    engine::SceneObject* front = ScreenLookup::Front();
    engine::Pressable* first = First(candidates);
    if (!first || !front) return;
    highlighted_ = first->RefAs<engine::Pressable>();
    front_ = front->GetRef();
    inUse_ = true;
    Update();
}

void MenuNavigator::Move(int direction) {
    const std::vector<engine::Pressable*> candidates = Candidates();
    if (candidates.empty()) return;
    engine::Pressable* current = highlighted_.Get();
    bool known = false;
    for (engine::Pressable* c : candidates) known = known || c == current;
    // With no highlight, or one a tap no longer reaches, the arrow's direction is not used: it
    // just brings the highlight to the first button.
    if (!current || !known) {
        HighlightFirst(candidates);
        return;
    }
    // Canvas units have +Y up.
    const glm::vec2 way = direction == 0 ? glm::vec2(-1, 0) : direction == 1 ? glm::vec2(0, 1)
                        : direction == 2 ? glm::vec2(1, 0) : glm::vec2(0, -1);
    const glm::vec2 from = CentreOf(*current);
    engine::Pressable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Pressable* c : candidates) {
        if (c == current) continue;
        const glm::vec2 d = CentreOf(*c) - from;
        const float along = d.x * way.x + d.y * way.y;
        // Buttons behind, or level with this one to within a unit, do not lie that way.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // Distance sideways costs double, so a button straight ahead beats a nearer one off to the
        // side. Moving right from (100, 100), a button at (300, 100) scores 200, while one at
        // (200, 180) scores 100 + 2 * 80 = 260. On equal scores the earlier candidate stays.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    // With nothing that way the highlight stays where it is.
    if (best) highlighted_ = best->RefAs<engine::Pressable>();
    Update();
}

// True means that a button was highlighted, not that the tap landed: Tap may still refuse it, and
// its reason is dropped here.
bool MenuNavigator::Press() {
    engine::Pressable* target = highlighted_.Get();
    if (!target) return false;
    std::string ignored;
    presser_.Tap(*target, ignored);
    return true;
}

bool MenuNavigator::PressFirst() {
    HighlightFirst(Candidates());
    return Press();
}

// Clearing highlighted_ makes the next arrow start again from the first button, and clearing
// inUse_ keeps Update from bringing the highlight back by itself.
void MenuNavigator::Hide() {
    inUse_ = false;
    highlighted_ = {};
    if (engine::SceneObject* marker = marker_.Get()) marker->SetActive(false);
}

// Built at first need, because it hangs under the main canvas, which must exist by then; later
// calls reuse it through marker_.
engine::SceneObject* MenuNavigator::Marker() {
    if (engine::SceneObject* marker = marker_.Get()) return marker;
    engine::Canvas* canvas = ScreenLookup::MainCanvas();
    if (!canvas) return nullptr;
    engine::Engine& engine = canvas->Owner().GetEngine();
    engine::SceneObject& marker = engine.CreateObject("MenuHighlight", &canvas->Owner().GetScene());
    marker.GetTransform().SetParent(&canvas->Owner().GetTransform(), false);
    marker.AddComponent<engine::RectTransform>();
    // Four bars around the button; they catch no taps.
    const glm::vec4 bars[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}};
    // Each entry holds the lower anchor in x, y and the upper in z, w, giving the bottom, top,
    // left and right edges in turn. The bars stretch with the marker, so Update resizes only the
    // parent.
    for (const glm::vec4& bar : bars) {
        engine::SceneObject& side = engine.CreateObject("Bar", &canvas->Owner().GetScene());
        side.GetTransform().SetParent(&marker.GetTransform(), false);
        auto& rect = side.AddComponent<engine::RectTransform>();
        rect.SetAnchors({bar.x, bar.y}, {bar.z, bar.w});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(glm::vec2(0.0f));
        // Added to the anchored span: along its edge a bar is 8 longer than the marker, 4 at each
        // end, which fills the corners; across it is 8 thick.
        rect.SetSizeDelta({kMarkerThickness, kMarkerThickness});
        auto& image = side.AddComponent<engine::CanvasImage>();
        image.SetColor(kMarkerColour);
        // The marker is drawn over the screens, so a bar that caught rays could cover a
        // neighbouring button and make it unreachable.
        image.SetRaycastTarget(false);
    }
    marker_ = marker.GetRef();
    return &marker;
}

void MenuNavigator::Update() {
    engine::Pressable* target = highlighted_.Get();
    engine::SceneObject* front = ScreenLookup::Front();
    // A window can change while its old button is still active, so the screen is compared as well
    // as the button's own state.
    if (target && (front != front_.Get() || !target->Owner().ActiveInHierarchy())) {
        highlighted_ = {};
        target = nullptr;
        if (engine::SceneObject* marker = marker_.Get()) marker->SetActive(false);
    }
    // A player on the keyboard finds the highlight on the next window's
    // first button as soon as it takes taps; the rate-us popup waits for an
    // arrow, so that no Enter meant for the screen before answers it.
    if (!target && inUse_ && front && !IsPopup(front)) {
        // HighlightFirst calls Update itself once it has found a button, so the marker is already
        // placed on return.
        HighlightFirst(Candidates());
        return;
    }
    if (!target) return;
    engine::SceneObject* marker = Marker();
    if (!marker) return;
    marker->SetActive(true);
    // Drawn last, over every screen.
    if (marker->GetTransform().SiblingIndex() + 1 != marker->GetTransform().Parent()->ChildCount())
        marker->GetTransform().SetAsLastSibling();
    const auto* rect = target->Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::CanvasRect drawn = rect->DrawnRect();
    auto* markerRect = marker->GetComponent<engine::RectTransform>();
    markerRect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    markerRect->SetPivot(glm::vec2(0.0f));
    // Anchors and pivot sit at the lower left corner, so canvas coordinates serve directly. A
    // button at (100, 200) sized 300 by 120 gets a marker at (86, 186) sized 328 by 148.
    markerRect->SetAnchoredPosition(drawn.min - kMarkerMargin);
    markerRect->SetSizeDelta(drawn.size + 2.0f * kMarkerMargin);
}
