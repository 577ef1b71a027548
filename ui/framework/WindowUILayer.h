#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "ui/framework/AUILayer.h"
#include "ui/framework/IWindowController.h"
#include "ui/framework/IWindowProperties.h"
#include "engine/base/Event.h"
#include "ui/framework/WindowEntries.h"
#include "ui/framework/WindowHistoryEntry.h"
#include "ui/framework/WindowParaLayer.h"

namespace UIFramework {

// The layer of the windows: one current window, a queue of requests waiting
// for it to close, and a history through which closing a window brings back
// the one before. Popups go on the para-layer, which darkens what is behind
// them. While any window it waits for is in a show or hide transition, the
// layer asks for input to be blocked.
//
// Beyond the plain request flow it guards three things: a window shown with
// properties it rejects changes nothing here (it is never tracked, so input
// is not blocked); a second close request while the window's hide still runs
// is ignored; and a window whose object is destroyed leaves the queue, the
// history, the transition set and the current window.
class WindowUILayer : public AUILayer<IWindowController> {
public:
    // Most recent first.
    using HistoryView = WindowEntries<std::vector<WindowHistoryEntry>::const_reverse_iterator>;
    // Next to be shown first.
    using QueueView = WindowEntries<std::deque<WindowHistoryEntry>::const_iterator>;

    WindowParaLayer* PriorityParaLayer() const { return priorityParaLayer.Get(); }
    void SetPriorityParaLayer(WindowParaLayer* layer);

    // The window most recently shown, or null.
    IWindowController* CurrentWindow() const { return currentWindow.Get(); }
    HistoryView WindowHistory() const { return HistoryView(windowHistory.crbegin(), windowHistory.crend()); }
    QueueView WindowQueue() const { return QueueView(windowQueue.cbegin(), windowQueue.cend()); }

    // Raised whenever a window transition starts.
    engine::Event<>& RequestScreenBlock() { return requestScreenBlock; }
    // Raised when no window transition is left.
    engine::Event<>& RequestScreenUnblock() { return requestScreenUnblock; }

    void Initialize() override;
    // Popups (by their properties at this moment) go on the para-layer,
    // other windows under this layer.
    void ReparentScreen(IUIScreenController& controller, engine::Transform& screenTransform) override;
    void ShowScreen(IWindowController& screen) override;
    // A show request: queued, or shown at once and made current.
    void ShowScreen(IWindowController& screen, std::shared_ptr<IScreenProperties> properties) override;
    // A close request for the current window.
    void HideScreen(IWindowController& screen) override;
    // Hides every window directly; no current window and no history after
    // it, the queue as it was.
    void HideAll(bool shouldAnimateWhenHiding = true) override;

protected:
    void ProcessScreenRegister(UIFramework::ScreenId screenId, IWindowController& controller) override;
    void ProcessScreenUnregister(UIFramework::ScreenId screenId, IWindowController& controller) override;

private:
    struct Subscription {
        const IUIScreenController* screen;
        ScreenCallback::HandlerId inFinished;
        ScreenCallback::HandlerId outFinished;
        ScreenCallback::HandlerId closeRequest;
        ScreenCallback::HandlerId destroyed;
    };
    // A close request whose one-shot handler has not run yet; `hiding` until
    // the window is shown again.
    struct PendingClose {
        const IUIScreenController* screen;
        ScreenCallback::HandlerId handler;
        bool hiding;
    };

    void EnqueueWindow(IWindowController& screen, std::shared_ptr<IWindowProperties> properties);
    bool ShouldEnqueue(const IWindowController& controller, const IWindowProperties* windowProp) const;
    void ShowPreviousInHistory();
    void ShowNextInQueue();
    void DoShow(IWindowController& screen, std::shared_ptr<IWindowProperties> properties);
    void DoShow(const WindowHistoryEntry& windowEntry);
    void OnInAnimationFinished(IUIScreenController& screen);
    void OnOutAnimationFinished(IUIScreenController& screen);
    void OnCloseRequestedByWindow(IUIScreenController& screen);
    void OnCloseCompleted(IUIScreenController& screen);
    void OnWindowDestroyed(IUIScreenController& screen);
    void AddTransition(IUIScreenController& screen);
    void RemoveTransition(const IUIScreenController& screen);
    bool IsScreenTransitionInProgress() const { return !screensTransitioning.empty(); }
    PendingClose* FindPendingClose(const IUIScreenController& screen);

    engine::Ref<WindowParaLayer> priorityParaLayer;
    engine::Ref<IWindowController> currentWindow;
    std::deque<WindowHistoryEntry> windowQueue;
    std::vector<WindowHistoryEntry> windowHistory;
    engine::Event<> requestScreenBlock;
    engine::Event<> requestScreenUnblock;
    // Identity only: destroyed windows are taken out when they go.
    std::vector<const IUIScreenController*> screensTransitioning;
    std::vector<Subscription> subscriptions;
    std::vector<PendingClose> pendingCloses;
};

}  // namespace UIFramework
