#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"

namespace engine {
class Pressable;
class SceneObject;
}  // namespace engine
class ScreenPresser;

// Drives the menus without a pointer: a highlight over one button of the
// screen in front (the rate-us popup when it is up, else the current
// window), moved with the arrows towards the nearest button on show that way and
// pressed with a tap through the pointer path, so a blocked or covered
// button does not react. The highlight shows only while it is in use: the
// first arrow brings it to the screen's first button (the top-left one that
// goes forward, never the back button while there is another), each next
// window brings it to its own first button, and a pointer puts it away.
class MenuNavigator {
public:
    explicit MenuNavigator(ScreenPresser& presser) : presser_(presser) {}

    // An arrow: 0 left, 1 up, 2 right, 3 down.
    void Move(int direction);
    // Taps the highlighted button; false when nothing is highlighted.
    bool Press();
    // Highlights the screen's first button and taps it; false when it has none.
    bool PressFirst();
    void Hide();
    // Called once a frame: follows the button as it moves (a sliding window)
    // and lets go of one that is gone.
    void Update();
    engine::Pressable* Highlighted() const;

private:
    std::vector<engine::Pressable*> Candidates() const;
    static engine::Pressable* First(const std::vector<engine::Pressable*>& candidates);
    void HighlightFirst(const std::vector<engine::Pressable*>& candidates);
    engine::SceneObject* Marker();

    ScreenPresser& presser_;
    engine::Ref<engine::Pressable> highlighted_;
    engine::Ref<engine::SceneObject> marker_;
    engine::Ref<engine::SceneObject> front_;
    // Whether the player steers the menus by keys: from an arrow until a pointer.
    bool inUse_ = false;
};
