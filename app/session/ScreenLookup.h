#pragma once
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/ScreenId.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine
namespace UIFramework {
class UIFrame;
}  // namespace UIFramework

// The session's way to the game's screens: the game manager's frame, its
// canvas, and a registered screen by identifier, asked of the frame's
// registry. The input path and the tools share it.
class ScreenLookup {
public:
    // Null before the game manager and its frame exist.
    static UIFramework::UIFrame* Frame();
    // The canvas the screens are drawn on, or null.
    static engine::Canvas* MainCanvas();
    // A screen's live controller by identifier; null when it is not registered.
    static UIFramework::IUIScreenController* Find(UIFramework::ScreenId id);
    // The same as the screen's own class; null when it is of another.
    template <class T>
    static T* Find(UIFramework::ScreenId id) {
        return dynamic_cast<T*>(Find(id));
    }
    // The screen's scene object, or null.
    static engine::SceneObject* Object(UIFramework::ScreenId id);
    // The screen a player's eyes are on: the rate-us popup while it is up
    // (coming in or going), else the current window; null without either.
    static engine::SceneObject* Front();
    // Whether the rate-us popup is up: coming in, shown or going.
    static bool PopupUp();
    // Whether taps are switched off while a window transition runs.
    static bool InputBlocked();
};
