/*
 * Checks that a toggle keeps its value, its two look objects and its listener in step, whether it
 * is set silently, set with notice or tapped. The fixture's listener appends each reported value
 * to a list, so a test can tell a missing or repeated notice from a right one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

struct Toggles : CanvasFixture {
    Toggle& toggle = Widget<Toggle>("music", canvasObject, {200, 200}, {400, 400});
    // Both looks are children of the toggle and cover it fully, so a tap meets an image first and
    // has to find its way up to the toggle.
    SceneObject& onLook = Widget<CanvasImage>("on", toggle.Owner(), {0, 0}, {400, 400}).Owner();
    SceneObject& offLook = Widget<CanvasImage>("off", toggle.Owner(), {0, 0}, {400, 400}).Owner();
    std::vector<bool> changes;

    Toggles() {
        toggle.SetOnLook(&onLook);
        toggle.SetOffLook(&offLook);
        toggle.AddOnValueChanged("SoundControls.ToggleMusic", "", [this](bool on) { changes.push_back(on); });
    }
    // Both objects are checked, so two looks visible at once, or none, counts as neither state.
    bool ShowsOn() const { return onLook.ActiveSelf() && !offLook.ActiveSelf(); }
    bool ShowsOff() const { return !onLook.ActiveSelf() && offLook.ActiveSelf(); }
};

TEST_F(Toggles, SilentSetFiresNothingButShowsTheState) {
    ASSERT_TRUE(ShowsOff());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(ShowsOn());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(ShowsOff());
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, SetIsOnFiresOncePerChange) {
    toggle.SetIsOn(true);
    // Setting the value it already has is not a change and must not reach the listener again.
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(ShowsOn());
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, TapFlipsAndFires) {
    CanvasInput input(engine);
    // Canvas (400, 400) is pixel (200, 760); the tap lands on a look image, below the toggle.
    input.PointerDown(0, {200, 760});
    input.PointerUp(0, {200, 760});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true}));

    toggle.SetInteractable(false);
    // Click reports whether it was taken; a refused click leaves the list at the single entry from
    // the tap.
    EXPECT_FALSE(toggle.Click());
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
