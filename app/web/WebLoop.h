#pragma once
#include <chrono>

#include "engine/core/FrameDriver.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine
class GameView;

// The page's game loop: one pass per animation frame the browser gives, as
// WindowedLoop's passes, but never waiting in the program. A pass that
// drew nothing new while nothing needs frames puts the loop to rest: it
// asks for no more animation frames until an event comes or the next timed
// routine is due (the page then wakes it), and the rest counts as idle time.
class WebLoop {
public:
    using Clock = engine::RealTimeDriver::Clock;

    WebLoop(engine::Engine& engine, engine::Window& window, GameView& view);

    // One pass; true when the loop wants the next animation frame.
    bool RunOnce();
    bool Resting() const { return resting_; }
    // Seconds until the loop must wake by itself; infinity: only an event wakes it.
    double SecondsToWake() const;

private:
    engine::Engine& engine_;
    engine::Window& window_;
    GameView& view_;
    engine::RealTimeDriver driver_;
    bool resting_ = false;
    Clock::time_point restedAt_{};
};
