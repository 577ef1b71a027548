#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/framework/IPanelController.h"
#include "ui/framework/IPanelProperties.h"
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/IWindowController.h"
#include "ui/framework/IWindowProperties.h"
#include "ui/framework/PanelUILayer.h"
#include "ui/framework/ScreenId.h"
#include "ui/framework/UISettings.h"
#include "ui/framework/WindowUILayer.h"

namespace UIFramework {

// The one entry point of the screens: a behaviour on the object of the main
// canvas, with the panel layer and the window layer somewhere below it. On
// creation it finds and initialises the layers, clones every screen of its
// settings, registers each with its layer and opens the first as a window.
// Afterwards screens are opened, closed, shown and hidden through it by
// identifier. While a window transition runs it switches the canvas's
// graphic raycaster off, so no tap reaches the UI.
//
// A request that needs a layer the frame lacks is reported and ignored.
class UIFrame : public engine::Behaviour {
public:
    const std::shared_ptr<UISettings>& Settings() const { return settings; }
    // Editor-set, before the frame is created.
    void SetSettings(std::shared_ptr<UISettings> value) { settings = std::move(value); }
    bool InitializeOnCreation() const { return initializeOnCreation; }
    void SetInitializeOnCreation(bool value) { initializeOnCreation = value; }

    // The window layer's current window; NoScreen without one.
    UIFramework::ScreenId CurrentWindow() const;
    // Most recent first; empty without a window layer.
    WindowUILayer::HistoryView WindowHistory() const;
    // Next to be shown first; empty without a window layer.
    WindowUILayer::QueueView WindowQueue() const;
    // The canvas on the frame's own object, found once.
    engine::Canvas* MainCanvas();
    PanelUILayer* PanelLayer() const { return panelLayer.Get(); }
    WindowUILayer* WindowLayer() const { return windowLayer.Get(); }

    // Finds and initialises the layers (once each) and finds the raycaster.
    virtual void Initialize();

    void ShowPanel(UIFramework::ScreenId screenId);
    template <class T>
    requires std::is_base_of_v<IPanelProperties, T>
    void ShowPanel(UIFramework::ScreenId screenId, std::shared_ptr<T> properties) {
        if (PanelUILayer* layer = RequirePanelLayer(screenId)) layer->ShowScreenById(screenId, std::move(properties));
    }
    void HidePanel(UIFramework::ScreenId screenId);
    void OpenWindow(UIFramework::ScreenId screenId);
    template <class T>
    requires std::is_base_of_v<IWindowProperties, T>
    void OpenWindow(UIFramework::ScreenId screenId, std::shared_ptr<T> properties) {
        if (WindowUILayer* layer = RequireWindowLayer(screenId)) layer->ShowScreenById(screenId, std::move(properties));
    }
    void CloseWindow(UIFramework::ScreenId screenId);
    // Closes the current window, if there is one.
    void CloseCurrentWindow();
    // Opens the screen as a window or shows it as a panel, whichever layer has it.
    void ShowScreen(UIFramework::ScreenId screenId);

    // Sets the screen's frame, registers it with the layer of its kind (a
    // screen that is both counts as a window) and, given a transform, places it.
    void RegisterScreen(UIFramework::ScreenId screenId, IUIScreenController& controller,
                        engine::Transform* screenTransform);
    template <class TPanel>
    requires std::is_base_of_v<IPanelController, TPanel>
    void RegisterPanel(UIFramework::ScreenId screenId, TPanel& controller) {
        if (PanelUILayer* layer = RequirePanelLayer(screenId)) layer->RegisterScreen(screenId, controller);
    }
    template <class TPanel>
    requires std::is_base_of_v<IPanelController, TPanel>
    void UnregisterPanel(UIFramework::ScreenId screenId, TPanel& controller) {
        if (PanelUILayer* layer = RequirePanelLayer(screenId)) layer->UnregisterScreen(screenId, controller);
    }
    template <class TWindow>
    requires std::is_base_of_v<IWindowController, TWindow>
    void RegisterWindow(UIFramework::ScreenId screenId, TWindow& controller) {
        if (WindowUILayer* layer = RequireWindowLayer(screenId)) layer->RegisterScreen(screenId, controller);
    }
    template <class TWindow>
    requires std::is_base_of_v<IWindowController, TWindow>
    void UnregisterWindow(UIFramework::ScreenId screenId, TWindow& controller) {
        if (WindowUILayer* layer = RequireWindowLayer(screenId)) layer->UnregisterScreen(screenId, controller);
    }

    bool IsPanelOpen(UIFramework::ScreenId panelId) const;
    // Hides the windows, then the panels.
    void HideAll(bool animate = true);
    void HideAllPanels(bool animate = true);
    void CloseAllWindows(bool animate = true);
    bool IsScreenRegistered(UIFramework::ScreenId screenId) const;
    // The live controller registered under the identifier, the window
    // layer's first; null when neither layer has it.
    IUIScreenController* FindScreen(UIFramework::ScreenId screenId) const;
    // The window layer first: `type` becomes the window or panel controller
    // interface's type, or null when neither layer has the screen.
    bool IsScreenRegistered(UIFramework::ScreenId screenId, const std::type_info*& type) const;

protected:
    // With initializeOnCreation: Initialize, then the settings are loaded.
    void OnCreated() override;

private:
    void LoadSettings();
    void OnRequestScreenBlock();
    void OnRequestScreenUnblock();
    PanelUILayer* RequirePanelLayer(UIFramework::ScreenId screenId) const;
    WindowUILayer* RequireWindowLayer(UIFramework::ScreenId screenId) const;

    std::shared_ptr<UISettings> settings;
    bool initializeOnCreation = true;
    engine::Ref<PanelUILayer> panelLayer;
    engine::Ref<WindowUILayer> windowLayer;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
};

}  // namespace UIFramework
