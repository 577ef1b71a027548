/*
 * Goes from the game manager to its frame, and from there to the canvas, a registered screen or
 * the current window. Nothing is kept between calls, so the answer follows the game as it is at
 * that moment. A null at one step is passed on as null by those built on it.
 */
#include "app/session/ScreenLookup.h"

#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

UIFramework::UIFrame* ScreenLookup::Frame() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->Frame().Get() : nullptr;
}

engine::Canvas* ScreenLookup::MainCanvas() {
    UIFramework::UIFrame* frame = Frame();
    return frame ? frame->MainCanvas() : nullptr;
}

UIFramework::IUIScreenController* ScreenLookup::Find(UIFramework::ScreenId id) {
    UIFramework::UIFrame* frame = Frame();
    return frame ? frame->FindScreen(id) : nullptr;
}

engine::SceneObject* ScreenLookup::Object(UIFramework::ScreenId id) {
    UIFramework::IUIScreenController* screen = Find(id);
    return screen ? &screen->ScreenObject() : nullptr;
}

engine::SceneObject* ScreenLookup::Front() {
    UIFramework::UIFrame* frame = Frame();
    if (!frame) return nullptr;
    // The popup is asked about first because it is not taken from CurrentWindow, which is read
    // only when the popup is down.
    if (PopupUp()) return Object(UIFramework::ScreenId::RateUsPopup);
    const UIFramework::ScreenId current = frame->CurrentWindow();
    return current == UIFramework::NoScreen ? nullptr : Object(current);
}

bool ScreenLookup::PopupUp() {
    const engine::SceneObject* popup = Object(UIFramework::ScreenId::RateUsPopup);
    return popup && popup->ActiveInHierarchy();
}

bool ScreenLookup::InputBlocked() {
    engine::Canvas* canvas = MainCanvas();
    const auto* raycaster = canvas ? canvas->Owner().GetComponent<engine::GraphicRaycaster>() : nullptr;
    // Without a canvas or a raycaster no tap could land, so that counts as blocked too.
    return !raycaster || !raycaster->Enabled();
}
