#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "ui/framework/IScreenProperties.h"
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/ScreenCallback.h"
#include "ui/framework/ScreenId.h"

namespace UIFramework {

// A layer owns one kind of screen: it keeps their registry by identifier,
// places their objects in the hierarchy and turns requests by identifier
// into calls on the controllers. Initialize must run before anything else.
template <class TScreen>
class AUILayer : public engine::Behaviour {
    static_assert(std::is_base_of_v<IUIScreenController, TScreen>, "a layer holds screen controllers");

public:
    // The by-identifier functions call these with a controller that was live at lookup, so a
    // derived layer needs no lookup of its own.
    virtual void ShowScreen(TScreen& screen) = 0;
    virtual void ShowScreen(TScreen& screen, std::shared_ptr<IScreenProperties> properties) = 0;
    virtual void HideScreen(TScreen& screen) = 0;

    // Empties the registry.
    virtual void Initialize() { registeredScreens.clear(); }

    // Makes the screen's transform a child of the layer's, keeping its local
    // position, rotation and scale.
    virtual void ReparentScreen(IUIScreenController& /*controller*/, engine::Transform& screenTransform) {
        screenTransform.SetParent(&GetTransform(), false);
    }

    // Hides every registered screen, shown or not, in registration order.
    virtual void HideAll(bool shouldAnimateWhenHiding = true) {
        // Works on a copied list, so a screen that registers or unregisters during Hide does not
        // disturb the iteration. It calls the controllers directly and bypasses HideScreen, so a
        // layer that keeps its own state there has to override this.
        for (TScreen* screen : LiveScreens()) screen->Hide(shouldAnimateWhenHiding);
    }

    void RegisterScreen(UIFramework::ScreenId screenId, TScreen& controller) {
        // The first registration wins: a second controller under a live identifier is refused and
        // its own identifier is left unchanged.
        if (Find(screenId) != nullptr) {
            engine::Log::Error("[AUILayerController] Screen controller already registered for id: " +
                               ToString(screenId));
            return;
        }
        ProcessScreenRegister(screenId, controller);
    }

    // The controller must be the one registered under the identifier. Only the identifier is
    // checked here, while the handler is removed from the controller passed in.
    void UnregisterScreen(UIFramework::ScreenId screenId, TScreen& controller) {
        if (Find(screenId) == nullptr) {
            engine::Log::Error("[AUILayerController] Screen controller not registered for id: " + ToString(screenId));
            return;
        }
        ProcessScreenUnregister(screenId, controller);
    }

    void ShowScreenById(UIFramework::ScreenId screenId) {
        if (TScreen* screen = Find(screenId)) {
            ShowScreen(*screen);
            return;
        }
        engine::Log::Error("[AUILayerController] Screen ID " + ToString(screenId) + " not registered to this layer!");
    }

    // TProps is deduced from the pointer, so a bare nullptr does not match. An empty shared_ptr
    // does, and is passed on to ShowScreen unchecked.
    template <class TProps>
    requires std::is_base_of_v<IScreenProperties, TProps>
    void ShowScreenById(UIFramework::ScreenId screenId, std::shared_ptr<TProps> properties) {
        if (TScreen* screen = Find(screenId)) {
            ShowScreen(*screen, std::move(properties));
            return;
        }
        engine::Log::Error("[AUILayerController] Screen ID " + ToString(screenId) + " not registered!");
    }

    void HideScreenById(UIFramework::ScreenId screenId) {
        if (TScreen* screen = Find(screenId)) {
            HideScreen(*screen);
            return;
        }
        engine::Log::Error("[AUILayerController] Could not hide Screen ID " + ToString(screenId) +
                           " as it is not registered to this layer!");
    }

    bool IsScreenRegistered(UIFramework::ScreenId screenId) const { return Find(screenId) != nullptr; }
    // The live controller registered under the identifier, or null.
    TScreen* FindScreen(UIFramework::ScreenId screenId) const { return Find(screenId); }

protected:
    struct Registration {
        UIFramework::ScreenId id;
        engine::Ref<TScreen> screen;
        // Kept so that unregistering can remove exactly this layer's subscription.
        ScreenCallback::HandlerId destroyedHandler;
    };

    virtual void ProcessScreenRegister(UIFramework::ScreenId screenId, TScreen& controller) {
        ForgetDead();
        controller.SetScreenId(screenId);
        const ScreenCallback::HandlerId handler =
            controller.ScreenDestroyed().Add([layer = RefAs<AUILayer>()](IUIScreenController& screen) {
                if (AUILayer* self = layer.Get()) self->OnScreenDestroyed(screen);
            });
        registeredScreens.push_back({screenId, ScreenRef(controller), handler});
    }

    virtual void ProcessScreenUnregister(UIFramework::ScreenId screenId, TScreen& controller) {
        auto it = std::find_if(registeredScreens.begin(), registeredScreens.end(), [&](const Registration& r) {
            return r.id == screenId && r.screen.Get() == &controller;
        });
        if (it == registeredScreens.end()) return;
        controller.ScreenDestroyed().Remove(it->destroyedHandler);
        registeredScreens.erase(it);
    }

    // The live controller registered under the identifier, or null. A
    // registration whose controller is gone never shadows a live one.
    TScreen* Find(UIFramework::ScreenId screenId) const {
        for (const Registration& r : registeredScreens)
            if (TScreen* screen = r.screen.Get(); screen && r.id == screenId) return screen;
        return nullptr;
    }

    // The live registered controllers, in registration order.
    std::vector<TScreen*> LiveScreens() const {
        // The pointers are good only for immediate use, since the list does not keep the screens
        // alive.
        std::vector<TScreen*> screens;
        for (const Registration& r : registeredScreens)
            if (TScreen* screen = r.screen.Get()) screens.push_back(screen);
        return screens;
    }

    // In registration order. A registration whose controller is gone reads
    // as free and is erased at the next registration.
    std::vector<Registration> registeredScreens;

private:
    void ForgetDead() {
        std::erase_if(registeredScreens, [](const Registration& r) { return r.screen.Get() == nullptr; });
    }

    void OnScreenDestroyed(IUIScreenController& screen) {
        auto* typed = dynamic_cast<TScreen*>(&screen);
        // Comparing the pointers as well as the identifier keeps a dying screen from unregistering
        // another controller that holds the same identifier. The cast gives null for a screen that
        // is not of this layer's kind.
        if (typed != nullptr && Find(screen.ScreenId()) == typed) UnregisterScreen(screen.ScreenId(), *typed);
    }
};

}  // namespace UIFramework
