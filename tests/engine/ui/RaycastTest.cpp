/*
 * Checks what a point on the viewport hits and what presses do to buttons. Raycasts adds a
 * CanvasInput to the canvas fixture, and two further fixtures build on it: one puts a button
 * behind a canvas group, the other sets two buttons side by side. Their tests feed pointer events
 * by pointer id and then read the button's state or the list of clicks its callbacks filled. A
 * click needs a down and an up on the same button, in that order, with nothing ending the press
 * between them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/CanvasInput.h"

using namespace engine;

namespace {

// Canvas rectangle (200, 200)-(600, 600) is viewport pixels x 100..300, y 660..860.
constexpr glm::vec2 kMin{200, 200};
constexpr glm::vec2 kSize{400, 400};
// The centre of the rectangle: canvas (400, 400) is pixel (200, 960 - 200).
constexpr glm::vec2 kInside{200, 760};
// Canvas (800, 400), to the right of the rectangle. In the fixture with two buttons this same
// pixel lies on B.
constexpr glm::vec2 kOutside{400, 760};

struct Raycasts : CanvasFixture {
    CanvasInput input{engine};

    // Names the object whose graphic was hit. A miss leaves the graphic null and gives "nothing",
    // so no object in these tests may bear that name.
    std::string HitName(glm::vec2 pixel) {
        const CanvasHit hit = input.Raycast(pixel);
        return hit.graphic ? hit.graphic->Owner().Name() : "nothing";
    }
};

TEST_F(Raycasts, TopmostInDrawOrderWins) {
    SceneObject& back = Widget<CanvasImage>("back", canvasObject, kMin, kSize).Owner();
    EXPECT_EQ(HitName(kInside), "back");

    Widget<CanvasImage>("backChild", back, {0, 0}, kSize);
    EXPECT_EQ(HitName(kInside), "backChild") << "a child draws over its parent";

    SceneObject& front = Widget<CanvasImage>("front", canvasObject, kMin, kSize).Owner();
    EXPECT_EQ(HitName(kInside), "front") << "a later sibling draws over an earlier one's children";

    // As first sibling, front is drawn before back and back's child, so it ends up beneath both.
    front.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(HitName(kInside), "backChild");

    EXPECT_EQ(HitName(kOutside), "nothing");
}

// The four images above "back" cover it completely, with "invisible" on top because it was made
// last. Each one is ruled out in its own way, and any of them still catching the ray would hide
// "back" from the last check.
TEST_F(Raycasts, PassesThroughWhatIsNotATarget) {
    Widget<CanvasImage>("back", canvasObject, kMin, kSize);
    CanvasImage& decoration = Widget<CanvasImage>("decoration", canvasObject, kMin, kSize);
    CanvasImage& disabled = Widget<CanvasImage>("disabled", canvasObject, kMin, kSize);
    SceneObject& hidden = Widget<CanvasImage>("hidden", canvasObject, kMin, kSize).Owner();
    CanvasImage& invisible = Widget<CanvasImage>("invisible", canvasObject, kMin, kSize);

    invisible.SetColor({1, 1, 1, 0});
    EXPECT_EQ(HitName(kInside), "invisible") << "alpha does not matter";
    invisible.SetRaycastTarget(false);
    hidden.SetActive(false);
    disabled.SetEnabled(false);
    decoration.SetRaycastTarget(false);
    EXPECT_EQ(HitName(kInside), "back");
}

// Both canvases cover the same pixels, so only the order decides. The fixture's canvas goes above
// and then below the overlay, whose sort order is left at its default.
TEST_F(Raycasts, HigherSortOrderCanvasIsHitFirstAndShieldsTheOneBelow) {
    SceneObject& overlayObject = engine.CreateObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    overlayObject.AddComponent<GraphicRaycaster>();
    overlay.SetViewportSize({540, 960});
    Widget<CanvasImage>("under", canvasObject, kMin, kSize);
    Widget<CanvasImage>("over", overlayObject, kMin, kSize);

    canvas.SetSortOrder(1);
    EXPECT_EQ(HitName(kInside), "under") << "made first, but sorted above";
    canvas.SetSortOrder(-1);
    EXPECT_EQ(HitName(kInside), "over");
}

TEST_F(Raycasts, DisabledRaycasterReachesNothing) {
    Button& button = Widget<Button>("button", canvasObject, kMin, kSize);
    // The image gives the button a graphic for the ray to hit; the button is then found from that
    // graphic.
    button.Owner().AddComponent<CanvasImage>();
    int clicks = 0;
    button.AddOnClick("Test.Click", "", [&] { ++clicks; });

    raycaster.SetEnabled(false);
    // The same down and up are sent with the raycaster off and on, so the missing click comes from
    // the raycaster and not from the button's setup.
    EXPECT_EQ(HitName(kInside), "nothing");
    input.PointerDown(0, kInside);
    input.PointerUp(0, kInside);
    EXPECT_EQ(clicks, 0);

    raycaster.SetEnabled(true);
    input.PointerDown(0, kInside);
    input.PointerUp(0, kInside);
    EXPECT_EQ(clicks, 1);
}

// A button with an image under a panel image of its own that has a canvas group.
struct GroupBlocking : Raycasts {
    // Members are built in this order, and it matters: "behind" becomes the earlier sibling and is
    // drawn under the panel, and the panel has to exist before its group and the front button are
    // attached.
    Button& behind = Widget<Button>("behind", canvasObject, kMin, kSize);
    SceneObject& panel = Element("panel", canvasObject, kMin, kSize);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& front = Widget<Button>("front", panel, {0, 0}, kSize);
    std::vector<std::string> clicks;

    GroupBlocking() {
        for (Button* button : {&behind, &front}) {
            button->Owner().AddComponent<CanvasImage>();
            // The pointer is captured by value because the loop variable is gone by the time a
            // click runs this.
            button->AddOnClick("Test.Click", "", [this, button] { clicks.push_back(button->Owner().Name()); });
        }
    }
    void Tap() {
        input.PointerDown(0, kInside);
        input.PointerUp(0, kInside);
    }
};

// The two taps are alike; only the group changes between them. The image in the panel stops being
// hit, and the second tap lands on the button behind.
TEST_F(GroupBlocking, GroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    Tap();
    group.SetBlocksRaycasts(false);
    Tap();
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "behind"}));
}

// Being hit and being interactable are separate: the front button still takes the tap, so it
// doesn't fall through to "behind", but neither a tap nor a direct Click runs its callbacks.
TEST_F(GroupBlocking, GroupThatIsNotInteractableStillCatchesTapsButIgnoresThem) {
    group.SetInteractable(false);
    EXPECT_EQ(HitName(kInside), "front");
    EXPECT_FALSE(front.IsInteractable());
    EXPECT_EQ(front.State(), PressState::Disabled);
    Tap();
    EXPECT_FALSE(front.Click()) << "tools are refused too";
    EXPECT_TRUE(clicks.empty());

    group.SetInteractable(true);
    Tap();
    EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

// Two buttons side by side: A at canvas x 200..600, B at 600..1000.
struct Taps : Raycasts {
    Button& a = Widget<Button>("A", canvasObject, kMin, kSize);
    Button& b = Widget<Button>("B", canvasObject, {600, 200}, kSize);
    CanvasImage& aImage = a.Owner().AddComponent<CanvasImage>();
    std::vector<std::string> clicks;
    // The middle of B, canvas (800, 400).
    static constexpr glm::vec2 kOnB{400, 760};

    Taps() {
        b.Owner().AddComponent<CanvasImage>();
        // The callback records the argument stored in the button's first binding, so these tests
        // also show that the binding kept the name it was given.
        for (Button* button : {&a, &b})
            button->AddOnClick("Test.Click", button->Owner().Name(),
                               [this, button] { clicks.push_back(button->OnClick()[0].argument); });
    }
};

TEST_F(Taps, ClickOnlyOnUpInsideAfterDownOnTheSameButton) {
    input.PointerUp(0, kInside);
    EXPECT_TRUE(clicks.empty()) << "up without down";

    input.PointerDown(0, kOnB);
    input.PointerUp(0, kInside);
    EXPECT_TRUE(clicks.empty()) << "down on B, up on A";

    input.PointerDown(0, kInside);
    EXPECT_TRUE(clicks.empty()) << "down alone does not click";
    input.PointerUp(0, kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// The press belongs to A while the pointer is down. Over B it is shown as released but isn't
// handed on, so the up there clicks neither button and leaves the pointer with nothing pressed.
TEST_F(Taps, MovingOutAndUpCancels) {
    input.PointerDown(0, kInside);
    EXPECT_EQ(a.State(), PressState::Pressed);
    EXPECT_EQ(aImage.LookTint(), a.Looks().pressedColor);
    input.PointerMove(0, kOnB);
    EXPECT_EQ(a.State(), PressState::Normal) << "pressed only while over it";
    EXPECT_EQ(aImage.LookTint(), a.Looks().normalColor);
    input.PointerUp(0, kOnB);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(input.Pressed(0), nullptr);
}

// The pointer passes over B on the way, since kOutside lies on it, yet the press stays with A and
// counts again once the pointer is back.
TEST_F(Taps, MovingBackInBeforeUpStillClicks) {
    input.PointerDown(0, kInside);
    input.PointerMove(0, kOutside);
    input.PointerMove(0, kInside);
    EXPECT_EQ(a.State(), PressState::Pressed);
    input.PointerUp(0, kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// Three endings are tried: a cancel, a button made non-interactable and a button whose object is
// put to sleep. A stays switched off after the second, so the third uses B and another pointer.
TEST_F(Taps, CancelAndLosingInteractabilityEndThePressWithoutAClick) {
    input.PointerDown(0, kInside);
    input.PointerCancel(0);
    input.PointerUp(0, kInside);
    EXPECT_EQ(a.State(), PressState::Normal);

    input.PointerDown(0, kInside);
    a.SetInteractable(false);
    input.PointerUp(0, kInside);

    input.PointerDown(1, kOnB);
    b.Owner().SetActive(false);
    input.PointerUp(1, kOnB);
    EXPECT_TRUE(clicks.empty());
}

// Each pointer id keeps its own press, so lifting pointer 1 first clicks B and leaves A's press
// alive.
TEST_F(Taps, PointersPressIndependently) {
    input.PointerDown(0, kInside);
    input.PointerDown(1, kOnB);
    input.PointerUp(1, kOnB);
    input.PointerUp(0, kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

TEST_F(Taps, TapReachesTheButtonAboveTheGraphicHit) {
    Widget<CanvasImage>("icon", a.Owner(), {100, 100}, {100, 100});
    // Canvas (350, 350) inside the icon is pixel (175, 785).
    EXPECT_EQ(HitName({175, 785}), "icon");
    // The hit reports both parts: the icon as the graphic, and A, found above it in the tree, as
    // what gets pressed.
    EXPECT_EQ(input.Raycast({175, 785}).pressable, &a);
    input.PointerDown(0, {175, 785});
    input.PointerUp(0, {175, 785});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// The fixture has already bound one callback, so the new one is at index 1. A direct Click runs
// them in the order they were added.
TEST_F(Taps, BindingsAreListedForTools) {
    a.AddOnClick("Screen.OnArea", "2", [this] { clicks.push_back("second"); });
    ASSERT_EQ(a.OnClick().size(), 2u);
    EXPECT_EQ(a.OnClick()[1].operation, "Screen.OnArea");
    EXPECT_EQ(a.OnClick()[1].argument, "2");
    EXPECT_TRUE(a.Click());
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "second"}));
}

TEST_F(Taps, PlatformEventsAreMappedIntoTheViewport) {
    // A landscape window of 1080 x 960: the 540 x 960 viewport sits 270 pixels from its left.
    const glm::ivec2 window{1080, 960};
    // At the full height of 960 the viewport is 540 wide, leaving (1080 - 540) / 2 = 270 on either
    // side. Window x 470 is therefore viewport x 200.
    const Viewport viewport = Viewport::Letterbox(window);
    ASSERT_EQ(viewport, (Viewport{270, 0, 540, 960}));
    auto send = [&](PlatformEventType type) {
        // Viewport pixel (200, 760).
        input.Handle(PlatformEvent::Pointer(type, 0, {470, 760}), viewport, window, window);
    };
    send(PlatformEventType::PointerDown);
    send(PlatformEventType::PointerUp);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    send(PlatformEventType::PointerDown);
    input.Handle(PlatformEvent::Simple(PlatformEventType::FocusLost), viewport, window, window);
    send(PlatformEventType::PointerUp);
    EXPECT_EQ(clicks.size(), 1u) << "losing the focus cancels the press";
}

}  // namespace

// Buttons remember what their canvas groups said; any change of a group or
// of a parent makes them look again.
TEST_F(CanvasFixture, AButtonFollowsTheGroupsAboveItAsTheyAndItsParentsChange) {
    SceneObject& open = Element("Open", canvasObject, {0, 0}, {200, 200});
    SceneObject& locked = Element("Locked", canvasObject, {300, 0}, {200, 200});
    CanvasGroup& lock = locked.AddComponent<CanvasGroup>();
    lock.SetInteractable(false);
    SceneObject& object = Element("Button", open, {0, 0}, {100, 100});
    object.AddComponent<CanvasImage>();
    auto& button = object.AddComponent<Button>();
    EXPECT_TRUE(button.IsInteractable());
    object.GetTransform().SetParent(&locked.GetTransform(), false);
    EXPECT_FALSE(button.IsInteractable()) << "moved under a switched-off group";
    lock.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable()) << "the group switched back on";
    // A newly added group is interactable by default, so it blocks nothing until it is switched
    // off below.
    open.AddComponent<CanvasGroup>();
    object.GetTransform().SetParent(&open.GetTransform(), false);
    EXPECT_TRUE(button.IsInteractable());
    open.GetComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
}
