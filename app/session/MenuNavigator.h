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
// first arrow brings it, a pointer or a screen change puts it away.
class MenuNavigator {
public:
    explicit MenuNavigator(ScreenPresser& presser) : presser_(presser) {}

    // An arrow: 0 left, 1 up, 2 right, 3 down.
    void Move(int direction);
    // Taps the highlighted button; false when nothing is highlighted.
    bool Press();
    void Hide();
    // Called once a frame: follows the button as it moves (a sliding window)
    // and lets go of one that is gone.
    void Update();
    engine::Pressable* Highlighted() const;

private:
    std::vector<engine::Pressable*> Candidates() const;
    engine::SceneObject* Marker();

    ScreenPresser& presser_;
    engine::Ref<engine::Pressable> highlighted_;
    engine::Ref<engine::SceneObject> marker_;
    engine::Ref<engine::SceneObject> front_;
};
