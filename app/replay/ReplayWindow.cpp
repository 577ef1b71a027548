#include "app/replay/ReplayWindow.h"

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include "app/session/GameView.h"
#include "app/session/PlatformRig.h"
#include "app/replay/ReplayVerifier.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "game/replay/ReplayPlayer.h"

namespace {
constexpr float kMaxSpeed = 16.0f;
constexpr float kMinSpeed = 0.25f;
// Frames played per shown frame at most, so a slow machine stays responsive.
constexpr int kMaxFramesPerShow = 64;

struct Controls {
    bool quit = false;
    bool paused = false;
    float speed = 1.0f;

    void Handle(const engine::PlatformEvent& event) {
        using engine::Key;
        if (event.type == engine::PlatformEventType::Quit) quit = true;
        if (event.type != engine::PlatformEventType::KeyDown || event.repeat) return;
        switch (event.key) {
            case Key::Escape: case Key::Back: quit = true; break;
            case Key::Space: case Key::P: paused = !paused; break;
            case Key::Right: case Key::D: speed = std::min(kMaxSpeed, speed * 2.0f); break;
            case Key::Left: case Key::A: speed = std::max(kMinSpeed, speed / 2.0f); break;
            default: break;
        }
    }
};
}  // namespace

int RunReplayWindow(const CommandLine& line, SessionOptions options, const Replay& replay, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    auto rig = PlatformRig::Create(line, error);
    if (!rig) {
        err << "zorbly: cannot open the window: " << error << "\n";
        return 1;
    }
    rig->Equip(options);
    // A replay shown is not a game played: nothing is recorded or saved.
    options.recordReplays = false;
    options.dataDir.reset();
    options.seed = replay.sessionSeed;
    GameSession session(options);
    GameView view(session, rig->Renderer(), &rig->Fonts());
    engine::Engine& engine = session.Engine();
    ReplayPlayer& player = engine.CreateObject("ReplayPlayer").AddComponent<ReplayPlayer>();
    player.Prepare(replay);
    engine.SetEventPump([&player] { player.ApplyInputs(); });
    // Of the frames played between two shown ones only the last is drawn.
    bool draw = true;
    engine.SetDrawer([&view, &draw] {
        if (draw) view.Draw();
    });
    session.StartGame();
    out << "zorbly: replaying a game in " << ToString(replay.area) << " on " << ToString(replay.difficulty)
        << " (Space pauses, Right/Left change the speed, Escape leaves)\n";

    const bool offscreen = line.backend == CommandLine::Backend::Offscreen;
    Controls controls;
    std::vector<engine::PlatformEvent> events;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double owed = 0.0;
    bool finished = false;
    while (!controls.quit) {
        events.clear();
        rig->Window().PollEvents(events);
        for (const engine::PlatformEvent& event : events) controls.Handle(event);
        view.SetViewport(engine::Viewport::ForSurface(rig->Window().DrawableSize()));
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        int played = 0;
        bool drawn = false;
        if (!player.Commenced()) {
            draw = true;
            session.Advance(replay.commenceFrameTime);
            played = 1;
            drawn = true;
        } else if (!finished && !controls.paused) {
            // Offscreen there is nobody to keep pace with.
            owed = offscreen ? 1e9 : owed + real * controls.speed;
            while (owed > 0.0 && played < kMaxFramesPerShow) {
                const float dt = player.BeginFrame();
                if (dt < 0.0f) {
                    finished = true;
                    out << "zorbly: the replay has ended: " << ReplayVerifier::Describe(player.Result()) << "\n";
                    break;
                }
                draw = owed - dt <= 0.0 || played + 1 == kMaxFramesPerShow;
                session.Advance(dt);
                drawn = draw;
                owed -= dt;
                ++played;
            }
        }
        if (!drawn) view.Draw();
        rig->Window().Swap();
        if (finished && offscreen) break;
        if (played == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}
