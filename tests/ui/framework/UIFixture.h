/*
 * Builds the scene the framework tests run in and gives them short ways to fill, drive and read
 * it. BuildFrame assembles the canvas, the layers and the frame in one construction scope and
 * keeps pointers to them. It must run before AddScreen or Window, which register new screens
 * through that frame. Tests then move time with Frames and read the outcome with Current, History
 * and Queue. Where a test has to stop in the middle of a show or hide, a ManualTransition holds
 * the completion callback until Finish.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/framework/ScreenFixture.h"
#include "ui/framework/ATransitionComponent.h"
#include "ui/framework/PanelUILayer.h"
#include "ui/framework/UIFrame.h"
#include "ui/framework/UISettings.h"
#include "ui/framework/WindowParaLayer.h"
#include "ui/framework/WindowUILayer.h"

// A transition that completes when the test says so.
class ManualTransition : public UIFramework::ATransitionComponent {
public:
    int started = 0;
    void Animate(engine::Transform& /*target*/, std::function<void()> callWhenFinished) override {
        ++started;
        // Starting again before Finish replaces the waiting callback, and the replaced one is
        // never called.
        pending_ = std::move(callWhenFinished);
    }
    bool Running() const { return static_cast<bool>(pending_); }
    void Finish() {
        // The member is emptied before the call, so a callback that starts this transition again
        // keeps its new callback, and a second Finish does nothing.
        if (auto done = std::exchange(pending_, nullptr)) done();
    }

private:
    std::function<void()> pending_;
};

// The main canvas with its frame, the panel layer with two priority groups
// (Prioritary, then Tutorial), the window layer and the popup para-layer
// with its darkening object, as content authors them.
struct UIFixture : ::testing::Test {
    // Before the engine: screens write to it while the engine takes them down.
    HookJournal journal;
    engine::Engine engine;
    engine::ScopedLogCapture log;
    // These pointers do not own their objects and are null until BuildFrame fills them. A second
    // BuildFrame in the same test redirects them to the new canvas; a layer left out then keeps
    // its former pointer.
    engine::SceneObject* root = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
    UIFramework::UIFrame* frame = nullptr;
    UIFramework::PanelUILayer* panelLayer = nullptr;
    UIFramework::WindowUILayer* windowLayer = nullptr;
    UIFramework::WindowParaLayer* paraLayer = nullptr;
    engine::SceneObject* darken = nullptr;
    engine::SceneObject* prioritaryGroup = nullptr;
    engine::SceneObject* tutorialGroup = nullptr;

    // Builds the canvas; the frame is created (and loads `settings`) when
    // the construction ends. Layers can be left out.
    void BuildFrame(std::shared_ptr<UIFramework::UISettings> settings = nullptr, bool withPanelLayer = true,
                    bool withWindowLayer = true, bool initializeOnCreation = true) {
        // Holds back the creation of the frame until the function ends, so that the references
        // between layers and the frame's settings, assigned after the components are added, are in
        // place when it starts.
        engine::Engine::ConstructionScope scope(engine);
        root = &engine.CreateObject("Canvas");
        root->AddComponent<engine::Canvas>().SetViewportSize({540, 960});
        root->AddComponent<engine::RectTransform>().Stretch();
        raycaster = &root->AddComponent<engine::GraphicRaycaster>();
        if (withPanelLayer) {
            engine::SceneObject& object = Child("PanelLayer", *root);
            panelLayer = &object.AddComponent<UIFramework::PanelUILayer>();
            prioritaryGroup = &Child("Prioritary", object);
            tutorialGroup = &Child("Tutorial", object);
            panelLayer->SetPriorityLayers(UIFramework::PanelPriorityLayerList({
                {UIFramework::PanelPriority::Prioritary, &prioritaryGroup->GetTransform()},
                {UIFramework::PanelPriority::Tutorial, &tutorialGroup->GetTransform()},
            }));
        }
        if (withWindowLayer) {
            engine::SceneObject& object = Child("WindowLayer", *root);
            windowLayer = &object.AddComponent<UIFramework::WindowUILayer>();
            engine::SceneObject& para = Child("PriorityParaLayer", *root);
            paraLayer = &para.AddComponent<UIFramework::WindowParaLayer>();
            darken = &Child("Darken", para);
            // The darkening object starts switched off, since no popup is open yet.
            darken->SetActive(false);
            paraLayer->SetDarkenBgObject(darken);
            windowLayer->SetPriorityParaLayer(paraLayer);
        }
        frame = &root->AddComponent<UIFramework::UIFrame>();
        frame->SetSettings(std::move(settings));
        // With false, closing the scope sets nothing up: the frame has no layers until the test
        // calls Initialize itself.
        frame->SetInitializeOnCreation(initializeOnCreation);
    }

    engine::SceneObject& Child(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        object.AddComponent<engine::RectTransform>().Stretch();
        return object;
    }

    // A screen object made in code, hidden, registered through the frame.
    template <class T>
    T& AddScreen(UIFramework::ScreenId id, std::function<void(T&)> author = nullptr) {
        engine::SceneObject& object = engine.CreateObject(UIFramework::ToString(id));
        object.AddComponent<engine::RectTransform>().Stretch();
        T& screen = object.AddComponent<T>();
        // Assigned once the component exists, so a hook that ran during AddComponent is not
        // recorded.
        screen.journal = &journal;
        // Runs before registration, so template properties and transitions are set when the layer
        // receives the screen. A panel's priority, for instance, decides which group it is placed
        // under.
        if (author) author(screen);
        frame->RegisterScreen(id, screen, &object.GetTransform());
        // Switched off directly and not through Hide, so no out-transition is started.
        object.SetActive(false);
        return screen;
    }

    // Window template properties: hide on foreground lost, queue priority, popup.
    static std::shared_ptr<UIFramework::WindowProperties> WindowSettings(bool hideOnForegroundLost,
                                                                         UIFramework::WindowPriority priority,
                                                                         bool popup) {
        auto props = std::make_shared<UIFramework::WindowProperties>(priority, hideOnForegroundLost);
        props->SetIsPopup(popup);
        return props;
    }

    // The defaults describe an ordinary window that hides when it loses the foreground. A non-null
    // animIn or animOut both requests a ManualTransition and receives its address; the matching
    // show or hide then stays unfinished until the test calls Finish on it.
    TestWindow& Window(UIFramework::ScreenId id, bool hideOnForegroundLost = true,
                       UIFramework::WindowPriority priority = UIFramework::WindowPriority::ForceForeground,
                       bool popup = false, ManualTransition** animIn = nullptr, ManualTransition** animOut = nullptr) {
        // Capturing by reference is sound because AddScreen calls the lambda before it returns and
        // does not store it.
        return AddScreen<TestWindow>(id, [&](TestWindow& w) {
            w.SetTemplateProperties(WindowSettings(hideOnForegroundLost, priority, popup));
            if (animIn) {
                *animIn = &w.Owner().template AddComponent<ManualTransition>();
                w.SetAnimIn(*animIn);
            }
            if (animOut) {
                *animOut = &w.Owner().template AddComponent<ManualTransition>();
                w.SetAnimOut(*animOut);
            }
        });
    }

    UIFramework::ScreenId Current() const { return frame->CurrentWindow(); }

    // Reduces the entries to ids in the frame's own order, so a test can compare the whole list at
    // once. Every entry must have a screen, since it is dereferenced unchecked.
    std::vector<UIFramework::ScreenId> History() const {
        std::vector<UIFramework::ScreenId> ids;
        for (const auto& entry : frame->WindowHistory()) ids.push_back(entry.Screen()->ScreenId());
        return ids;
    }

    std::vector<UIFramework::ScreenId> Queue() const {
        std::vector<UIFramework::ScreenId> ids;
        for (const auto& entry : frame->WindowQueue()) ids.push_back(entry.Screen()->ScreenId());
        return ids;
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        // The time is split into separate steps because some work waits for a following frame,
        // such as the callback of a simple fade; one long step would not give it that turn. Six
        // default frames make 0.1 s.
        for (int i = 0; i < count; ++i) engine.Advance(dt);
    }
};
