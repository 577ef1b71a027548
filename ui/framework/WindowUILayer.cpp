/*
 * Decides which window is in front and what follows when it closes. A request is either queued or
 * shown at once; showing pushes it onto the history and makes it current. Closing runs in two
 * steps: HideScreen starts the out-animation, and OnCloseCompleted later brings up the next queued
 * window or, failing that, the previous one in the history. The events subscribed to at
 * registration report finished animations, close requests and destroyed windows. A list of screens
 * in transition decides when input is blocked and released.
 */
#include "ui/framework/WindowUILayer.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace UIFramework {

namespace {

template <class Container>
void EraseEntriesOf(Container& entries, const IUIScreenController& screen) {
    // Entries whose window is already gone are dropped along with those of the given screen.
    std::erase_if(entries, [&screen](const WindowHistoryEntry& entry) {
        return entry.Screen() == nullptr || entry.Screen() == &screen;
    });
}

}  // namespace

void WindowUILayer::SetPriorityParaLayer(WindowParaLayer* layer) {
    priorityParaLayer = layer ? layer->RefAs<WindowParaLayer>() : engine::Ref<WindowParaLayer>();
}

void WindowUILayer::Initialize() {
    AUILayer::Initialize();
    windowQueue.clear();
    windowHistory.clear();
    screensTransitioning.clear();
}

void WindowUILayer::ProcessScreenRegister(UIFramework::ScreenId screenId, IWindowController& controller) {
    AUILayer::ProcessScreenRegister(screenId, controller);
    // The handlers hold a reference to the layer, so a controller that outlives it calls into
    // nothing.
    auto self = RefAs<WindowUILayer>();
    // The handler ids are stored because ProcessScreenUnregister needs them to remove exactly
    // these four handlers.
    Subscription subscription{&controller, 0, 0, 0, 0};
    subscription.inFinished = controller.InTransitionFinished().Add([self](IUIScreenController& screen) {
        if (WindowUILayer* layer = self.Get()) layer->OnInAnimationFinished(screen);
    });
    subscription.outFinished = controller.OutTransitionFinished().Add([self](IUIScreenController& screen) {
        if (WindowUILayer* layer = self.Get()) layer->OnOutAnimationFinished(screen);
    });
    subscription.closeRequest = controller.CloseRequest().Add([self](IUIScreenController& screen) {
        if (WindowUILayer* layer = self.Get()) layer->OnCloseRequestedByWindow(screen);
    });
    subscription.destroyed = controller.ScreenDestroyed().Add([self](IUIScreenController& screen) {
        if (WindowUILayer* layer = self.Get()) layer->OnWindowDestroyed(screen);
    });
    subscriptions.push_back(subscription);
}

void WindowUILayer::ProcessScreenUnregister(UIFramework::ScreenId screenId, IWindowController& controller) {
    AUILayer::ProcessScreenUnregister(screenId, controller);
    auto it = std::find_if(subscriptions.begin(), subscriptions.end(),
                           [&controller](const Subscription& s) { return s.screen == &controller; });
    if (it == subscriptions.end()) return;
    controller.InTransitionFinished().Remove(it->inFinished);
    controller.OutTransitionFinished().Remove(it->outFinished);
    controller.CloseRequest().Remove(it->closeRequest);
    controller.ScreenDestroyed().Remove(it->destroyed);
    subscriptions.erase(it);
}

void WindowUILayer::ReparentScreen(IUIScreenController& controller, engine::Transform& screenTransform) {
    auto* window = dynamic_cast<IWindowController*>(&controller);
    if (window == nullptr) {
        engine::Log::Error("[WindowUILayer] Screen " + screenTransform.Owner().Name() + " is not a Window!");
        AUILayer::ReparentScreen(controller, screenTransform);
        return;
    }
    // Only popups go to the para layer; without one they are placed by the base like other
    // windows.
    if (WindowParaLayer* para = priorityParaLayer.Get(); para != nullptr && window->IsPopup()) {
        para->AddScreen(screenTransform);
        return;
    }
    AUILayer::ReparentScreen(controller, screenTransform);
}

void WindowUILayer::ShowScreen(IWindowController& screen) { ShowScreen(screen, nullptr); }

void WindowUILayer::ShowScreen(IWindowController& screen, std::shared_ptr<IScreenProperties> properties) {
    if (!screen.AcceptsProperties(properties.get())) {
        // The window reports the wrong type and stays as it is; so does the layer.
        screen.Show(std::move(properties));
        return;
    }
    // Null here means the request brings no window properties, and the queueing decision then
    // falls to the window's own priority.
    std::shared_ptr<IWindowProperties> windowProp = std::dynamic_pointer_cast<IWindowProperties>(properties);
    if (ShouldEnqueue(screen, windowProp.get())) {
        EnqueueWindow(screen, std::move(windowProp));
        return;
    }
    DoShow(screen, std::move(windowProp));
}

void WindowUILayer::EnqueueWindow(IWindowController& screen, std::shared_ptr<IWindowProperties> properties) {
    windowQueue.emplace_back(screen, std::move(properties));
}

// With nothing current and nothing waiting, even an Enqueue window shows at once. If A is current,
// an Enqueue window B waits while a ForceForeground window C goes over A. Properties that suppress
// the template's replace the window's own priority in this choice.
bool WindowUILayer::ShouldEnqueue(const IWindowController& controller, const IWindowProperties* windowProp) const {
    if (CurrentWindow() == nullptr && windowQueue.empty()) return false;
    if (windowProp != nullptr && windowProp->SuppressTemplateProperties())
        return windowProp->WindowQueuePriority() != WindowPriority::ForceForeground;
    return controller.WindowPriority() != WindowPriority::ForceForeground;
}

void WindowUILayer::ShowPreviousInHistory() {
    if (windowHistory.empty()) return;
    // Copied and removed first because DoShow pushes the entry again. With history [A], A is taken
    // out and put back, so the history does not grow.
    const WindowHistoryEntry entry = windowHistory.back();
    windowHistory.pop_back();
    DoShow(entry);
}

void WindowUILayer::ShowNextInQueue() {
    if (windowQueue.empty()) return;
    // The copy outlives the removal. With queue [B, C], B moves to the end of the history and C
    // stays waiting.
    const WindowHistoryEntry entry = windowQueue.front();
    windowQueue.pop_front();
    DoShow(entry);
}

void WindowUILayer::DoShow(IWindowController& screen, std::shared_ptr<IWindowProperties> properties) {
    DoShow(WindowHistoryEntry(screen, std::move(properties)));
}

void WindowUILayer::DoShow(const WindowHistoryEntry& windowEntry) {
    IWindowController* screen = windowEntry.Screen();
    if (screen == nullptr) return;
    IWindowController* current = CurrentWindow();
    if (screen == current) {
        engine::Log::Warning(
            "[WindowUILayer] The requested WindowId (" + ToString(screen->ScreenId()) +
            ") is already open! This will add a duplicate to the history and might cause inconsistent behaviour. It is "
            "recommended that if you need to open the samescreen multiple times (eg: when implementing a warning "
            "message pop-up), it closes itself upon the player inputthat triggers the continuation of the flow.");
    } else if (current != nullptr && current->HideOnForegroundLost() && !screen->IsPopup()) {
        // This hides without closing: the window keeps its history entry and gets no pending
        // close, so it can come back once the new one closes. A popup leaves the current window
        // visible behind it.
        current->Hide(true);
    }
    // A window shown again during its close no longer counts as closing, so a later HideScreen is
    // not refused. The record stays and its handler is reused then.
    if (PendingClose* pending = FindPendingClose(*screen)) pending->hiding = false;
    windowHistory.push_back(windowEntry);
    // Has to precede Show: if the in-transition ended inside that call, a transition added
    // afterwards would never be taken off and input would stay blocked.
    AddTransition(*screen);
    if (WindowParaLayer* para = priorityParaLayer.Get(); para != nullptr && screen->IsPopup()) para->DarkenBG();
    windowEntry.Show();
    // Set last, so code that runs inside Show still sees the previous window as current.
    currentWindow = ScreenRef(*screen);
}

void WindowUILayer::HideScreen(IWindowController& screen) {
    IWindowController* current = CurrentWindow();
    if (&screen != current) {
        engine::Log::Error("[WindowUILayer] Hide requested on WindowId " + ToString(screen.ScreenId()) +
                           " but that's not the currently open one (" +
                           (current ? ToString(current->ScreenId()) : std::string("current is null")) +
                           ")! Ignoring request.");
        return;
    }
    PendingClose* pending = FindPendingClose(screen);
    if (pending != nullptr && pending->hiding) {
        engine::Log::Warning("[WindowUILayer] Hide requested on WindowId " + ToString(screen.ScreenId()) +
                             " while it is already closing! Ignoring request.");
        return;
    }
    // The entry goes when the close starts, not when the animation ends. With history [A, B] and B
    // closing, [A] is left, and A is what OnCloseCompleted finds.
    if (!windowHistory.empty()) windowHistory.pop_back();
    // An existing record already has its handler on the event; adding another would run
    // OnCloseCompleted twice for one close.
    if (pending != nullptr) {
        pending->hiding = true;
    } else {
        auto self = RefAs<WindowUILayer>();
        const ScreenCallback::HandlerId handler = screen.OutTransitionFinished().Add([self](IUIScreenController& s) {
            if (WindowUILayer* layer = self.Get()) layer->OnCloseCompleted(s);
        });
        pendingCloses.push_back({&screen, handler, true});
    }
    // Listed before Hide for the same reason as in DoShow: the out-transition may end inside the
    // call.
    AddTransition(screen);
    screen.Hide(true);
}

void WindowUILayer::OnCloseCompleted(IUIScreenController& screen) {
    auto it = std::find_if(pendingCloses.begin(), pendingCloses.end(),
                           [&screen](const PendingClose& p) { return p.screen == &screen; });
    if (it == pendingCloses.end()) return;
    // Copied because the record is erased before the handler is removed at the end.
    const ScreenCallback::HandlerId handler = it->handler;
    pendingCloses.erase(it);
    currentWindow.Reset();
    // Waiting windows come before earlier ones. With history [A] and queue [C], closing B shows C
    // and the history becomes [A, C]; A returns after C closes.
    if (!windowQueue.empty()) {
        ShowNextInQueue();
    } else if (!windowHistory.empty()) {
        ShowPreviousInHistory();
    }
    screen.OutTransitionFinished().Remove(handler);
}

void WindowUILayer::HideAll(bool shouldAnimateWhenHiding) {
    // The base hides the windows first, since the darkening depends on which popups are still
    // active. Popups still animating out are dealt with by the refresh in OnOutAnimationFinished.
    // The queue is not touched here.
    AUILayer::HideAll(shouldAnimateWhenHiding);
    currentWindow.Reset();
    if (WindowParaLayer* para = priorityParaLayer.Get()) para->RefreshDarken();
    windowHistory.clear();
}

void WindowUILayer::OnInAnimationFinished(IUIScreenController& screen) { RemoveTransition(screen); }

void WindowUILayer::OnOutAnimationFinished(IUIScreenController& screen) {
    RemoveTransition(screen);
    auto* window = dynamic_cast<IWindowController*>(&screen);
    if (WindowParaLayer* para = priorityParaLayer.Get(); para != nullptr && window != nullptr && window->IsPopup())
        para->RefreshDarken();
}

// The request passes the same checks as any other: from a window that is not current it is
// reported and ignored.
void WindowUILayer::OnCloseRequestedByWindow(IUIScreenController& screen) {
    if (auto* window = dynamic_cast<IWindowController*>(&screen)) HideScreen(*window);
}

// Pending closes and the transition list hold plain pointers, so every trace of the screen must go
// before the object does.
void WindowUILayer::OnWindowDestroyed(IUIScreenController& screen) {
    EraseEntriesOf(windowQueue, screen);
    EraseEntriesOf(windowHistory, screen);
    std::erase_if(pendingCloses, [&screen](const PendingClose& p) { return p.screen == &screen; });
    if (CurrentWindow() == &screen) currentWindow.Reset();
    // The test keeps the destruction of an idle window from raising an unblock.
    if (std::find(screensTransitioning.begin(), screensTransitioning.end(), &screen) != screensTransitioning.end())
        RemoveTransition(screen);
}

void WindowUILayer::AddTransition(IUIScreenController& screen) {
    // A screen is listed once however often it is added, so one RemoveTransition is enough to
    // clear it.
    if (std::find(screensTransitioning.begin(), screensTransitioning.end(), &screen) == screensTransitioning.end())
        screensTransitioning.push_back(&screen);
    requestScreenBlock.Raise();
}

void WindowUILayer::RemoveTransition(const IUIScreenController& screen) {
    std::erase(screensTransitioning, &screen);
    // If A is coming in while B goes out, B finishing leaves A listed and input blocked; the
    // unblock follows when A finishes.
    if (!IsScreenTransitionInProgress()) requestScreenUnblock.Raise();
}

WindowUILayer::PendingClose* WindowUILayer::FindPendingClose(const IUIScreenController& screen) {
    auto it = std::find_if(pendingCloses.begin(), pendingCloses.end(),
                           [&screen](const PendingClose& p) { return p.screen == &screen; });
    // The pointer leads into pendingCloses, so use it before that container changes.
    return it == pendingCloses.end() ? nullptr : &*it;
}

}  // namespace UIFramework
