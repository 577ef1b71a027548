#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "ui/framework/ATransitionComponent.h"
#include "ui/framework/FrameRef.h"
#include "ui/framework/IScreenProperties.h"
#include "ui/framework/IUIScreenController.h"
#include "ui/framework/TypeName.h"

namespace UIFramework {

// The show/hide life cycle of a screen and its properties. A screen is
// hidden (object inactive, not visible), showing (active, in-transition
// running), visible (active, visible) or hiding (active, visible,
// out-transition running).
//
// Derived screens override the hooks. The creation and destruction handlers
// are the behaviour's OnCreated and OnDestroyed: a screen that overrides
// them calls these first.
template <class TProps>
class AUIScreenController : public engine::Behaviour, public virtual IUIScreenController {
    static_assert(std::is_base_of_v<IScreenProperties, TProps>, "a screen's properties are screen properties");

public:
    AUIScreenController() {
        if constexpr (std::is_default_constructible_v<TProps>) properties = std::make_shared<TProps>();
    }

    // Editor-assigned transitions; null for none.
    ATransitionComponent* AnimIn() const { return animIn.Get(); }
    void SetAnimIn(ATransitionComponent* transition) { animIn = TransitionRef(transition); }
    ATransitionComponent* AnimOut() const { return animOut.Get(); }
    void SetAnimOut(ATransitionComponent* transition) { animOut = TransitionRef(transition); }

    // Editor-side: the properties the template carries, stored as they are.
    void SetTemplateProperties(std::shared_ptr<TProps> props) { properties = std::move(props); }

    UIFramework::ScreenId ScreenId() const override { return screenId_; }
    void SetScreenId(UIFramework::ScreenId id) override { screenId_ = id; }
    bool IsVisible() const override { return isVisible_; }
    UIFrame* Frame() const override { return frame_.Get(); }
    void SetFrame(UIFrame* frame) override { frame_ = FrameRef(frame); }

    ScreenCallback& InTransitionFinished() override { return inTransitionFinished_; }
    ScreenCallback& OutTransitionFinished() override { return outTransitionFinished_; }
    ScreenCallback& CloseRequest() override { return closeRequest_; }
    ScreenCallback& ScreenDestroyed() override { return screenDestroyed_; }

    engine::SceneObject& ScreenObject() const override { return Owner(); }
    const engine::LifeTokenPtr& ControllerToken() const override { return engine::Behaviour::Token(); }

    bool AcceptsProperties(const IScreenProperties* props) const override {
        return props == nullptr || dynamic_cast<const TProps*>(props) != nullptr;
    }

    void Show(std::shared_ptr<IScreenProperties> props = nullptr) override {
        if (props) {
            std::shared_ptr<TProps> typed = std::dynamic_pointer_cast<TProps>(props);
            if (!typed) {
                const IScreenProperties& given = *props;
                engine::Log::Error("Properties passed have wrong type! (" + TypeName(typeid(given)) + " instead of " +
                                   TypeName(typeid(TProps)) + ")");
                return;
            }
            SetProperties(std::move(typed));
        }
        HierarchyFixOnShow();
        OnPropertiesSet();
        if (!Owner().ActiveSelf()) {
            DoAnimation(animIn.Get(), &AUIScreenController::OnTransitionInFinished, true);
        } else if (inTransitionFinished_.HasListeners()) {
            inTransitionFinished_.Raise(*this);
        }
    }

    void Hide(bool animate = true) override {
        DoAnimation(animate ? animOut.Get() : nullptr, &AUIScreenController::OnTransitionOutFinished, false);
        WhileHiding();
    }

protected:
    const std::shared_ptr<TProps>& Properties() const { return properties; }

    // Creation handler.
    void OnCreated() override { AddListeners(); }

    // Destruction handler: reports the destruction, forgets every listener,
    // then lets the screen unsubscribe.
    void OnDestroyed() override {
        if (screenDestroyed_.HasListeners()) screenDestroyed_.Raise(*this);
        inTransitionFinished_.Clear();
        outTransitionFinished_.Clear();
        closeRequest_.Clear();
        screenDestroyed_.Clear();
        RemoveListeners();
    }

    // Subscribes to outside events; called by the creation handler.
    virtual void AddListeners() {}
    // Called last by the destruction handler.
    virtual void RemoveListeners() {}
    // Called by Show once the properties are in place, before the
    // in-transition starts: fill the widgets from Properties() here.
    virtual void OnPropertiesSet() {}
    // Called by Hide right after the hide has been started.
    virtual void WhileHiding() {}
    virtual void SetProperties(std::shared_ptr<TProps> props) { properties = std::move(props); }
    // Called by Show before OnPropertiesSet.
    virtual void HierarchyFixOnShow() {}

private:
    using Completion = void (AUIScreenController::*)();

    static engine::Ref<ATransitionComponent> TransitionRef(ATransitionComponent* transition) {
        return transition ? transition->RefAs<ATransitionComponent>() : engine::Ref<ATransitionComponent>();
    }

    void DoAnimation(ATransitionComponent* caller, Completion callWhenFinished, bool isVisible) {
        if (caller == nullptr) {
            Owner().SetActive(isVisible);
            if (callWhenFinished) (this->*callWhenFinished)();
            return;
        }
        if (isVisible && !Owner().ActiveSelf()) Owner().SetActive(true);
        caller->Animate(GetTransform(), [self = RefAs<AUIScreenController>(), callWhenFinished] {
            if (AUIScreenController* screen = self.Get()) (screen->*callWhenFinished)();
        });
    }

    void OnTransitionInFinished() {
        isVisible_ = true;
        if (inTransitionFinished_.HasListeners()) inTransitionFinished_.Raise(*this);
    }

    void OnTransitionOutFinished() {
        isVisible_ = false;
        Owner().SetActive(false);
        if (outTransitionFinished_.HasListeners()) outTransitionFinished_.Raise(*this);
    }

    engine::Ref<ATransitionComponent> animIn;
    engine::Ref<ATransitionComponent> animOut;
    std::shared_ptr<TProps> properties;
    UIFramework::ScreenId screenId_ = UIFramework::ScreenId::LoadingWIndow;
    ScreenCallback inTransitionFinished_;
    ScreenCallback outTransitionFinished_;
    ScreenCallback closeRequest_;
    ScreenCallback screenDestroyed_;
    bool isVisible_ = false;
    engine::Ref<UIFrame> frame_;
};

}  // namespace UIFramework
