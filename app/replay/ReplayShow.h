#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "game/replay/Replay.h"

namespace engine {
struct PlatformEvent;
}
class PlatformRig;
class ReplayPlayer;

// One replay played back in a window, a shown frame at a time, so that
// whatever drives the window (a desktop loop, a page's frame callback)
// never blocks: Handle() takes the viewer's events, Step() plays what the
// time since the last step owes at the chosen speed and draws the last
// frame of it. Space, P, a tap or pad A pauses and resumes; Right, D, the
// right shoulder or pad right doubles the speed (up to 16x), Left, A, the
// left shoulder or pad left halves it; Enter, N, pad X or Start skips to the
// end; Escape or pad B leaves. A caption ("#1 Ann, length 23") stays over
// the board. Nothing is recorded or saved.
class ReplayShow {
public:
    struct Controls {
        bool leave = false;
        bool closed = false;
        bool paused = false;
        float speed = 1.0f;
    };

    // `fullSpeed` plays every frame at once (offscreen, nobody watches).
    ReplayShow(PlatformRig& rig, SessionOptions options, const Replay& replay, const std::string& caption,
               bool fullSpeed);
    ~ReplayShow();
    ReplayShow(const ReplayShow&) = delete;
    ReplayShow& operator=(const ReplayShow&) = delete;

    void Handle(const engine::PlatformEvent& event);
    // False once the show is over: played out and held a moment, skipped or left.
    bool Step();
    // The speed and pause carry from one show to the next.
    Controls& GetControls() { return controls_; }
    void SetControls(const Controls& controls) { controls_ = controls; }
    bool Finished() const { return finishedAt_.has_value(); }
    // The result of the game once it is played out.
    const ReplayResult& Result() const;
    GameSession& Session() { return *session_; }
    GameView& View() { return *view_; }

private:
    using Clock = std::chrono::steady_clock;

    PlatformRig& rig_;
    Replay replay_;
    bool fullSpeed_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<GameView> view_;
    ReplayPlayer* player_ = nullptr;
    Controls controls_;
    bool skip_ = false;
    bool draw_ = true;
    double owed_ = 0.0;
    Clock::time_point last_;
    std::optional<Clock::time_point> finishedAt_;
};
