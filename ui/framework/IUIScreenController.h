#pragma once
#include <memory>

#include "engine/base/Ref.h"
#include "ui/framework/IScreenProperties.h"
#include "ui/framework/ScreenCallback.h"
#include "ui/framework/ScreenId.h"

namespace engine {
class SceneObject;
}

namespace UIFramework {

class UIFrame;

// What the layers and the frame know of a screen: its identifier, whether it
// is visible, the frame that registered it, show and hide, and the four
// callbacks through which it reports.
class IUIScreenController {
public:
    virtual ~IUIScreenController() = default;

    virtual UIFramework::ScreenId ScreenId() const = 0;
    virtual void SetScreenId(UIFramework::ScreenId id) = 0;
    virtual bool IsVisible() const = 0;
    // The frame that registered the screen, or null.
    virtual UIFrame* Frame() const = 0;
    virtual void SetFrame(UIFrame* frame) = 0;

    // Shows the screen, with these properties if given, else with the ones
    // it holds.
    virtual void Show(std::shared_ptr<IScreenProperties> props = nullptr) = 0;
    // Hides the screen, with its out-transition when animate is true.
    virtual void Hide(bool animate = true) = 0;
    // Whether Show would take these properties (none is always taken).
    virtual bool AcceptsProperties(const IScreenProperties* props) const = 0;

    virtual ScreenCallback& InTransitionFinished() = 0;
    virtual ScreenCallback& OutTransitionFinished() = 0;
    virtual ScreenCallback& CloseRequest() = 0;
    virtual ScreenCallback& ScreenDestroyed() = 0;

    // The screen's scene object, and the token that tells whether the
    // controller still exists (for liveness-checked references to it).
    virtual engine::SceneObject& ScreenObject() const = 0;
    virtual const engine::LifeTokenPtr& ControllerToken() const = 0;

protected:
    IUIScreenController() = default;
    IUIScreenController(const IUIScreenController&) = delete;
    IUIScreenController& operator=(const IUIScreenController&) = delete;
};

// A liveness-checked reference to a controller of the given interface.
template <class T>
engine::Ref<T> ScreenRef(T& controller) {
    return engine::Ref<T>(&controller, controller.ControllerToken());
}

}  // namespace UIFramework
