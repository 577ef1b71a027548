#include "app/session/WindowedGame.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/replay/GhostTracer.h"
#include "app/replay/ReplayWindow.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/autoplay/MenuPilot.h"
#include "app/session/PlatformRig.h"
#include "app/session/PlayLog.h"
#include "app/session/ScreenLookup.h"
#include "app/session/StartupReport.h"
#include "app/session/WindowedLoop.h"
#include "app/desktop/DesktopSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/platform/Renderer.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "services/Vibration.h"
#include "ui/framework/UIFrame.h"

namespace {

// The steps of --startup-report that the loop passes, in order: the first
// frame shown, the first that draws the loading window's pictures (it fades
// in over its bare backdrop), the title window's first frame and, with
// --play, the first frame of play. Frames are timed from the end of one
// pass to the end of the next, except after a rest. Done once the last step
// is passed.
class StartupSteps {
public:
    StartupSteps(StartupReport& report, bool toPlay) : report_(report), toPlay_(toPlay) {}

    // After each pass of the loop.
    void Pass(const WindowedLoop& loop, const GameView& view, const engine::Renderer& renderer) {
        const StartupReport::Clock::time_point now = StartupReport::Clock::now();
        if (counting_) report_.CountFrame(std::chrono::duration<float>(now - lastPass_).count());
        lastPass_ = now;
        counting_ = !loop.Resting();
        if (!view.DrewLastFrame()) return;
        GameManager* manager = GameManager::Instance();
        const UIFramework::ScreenId current =
            manager && manager->Frame() ? manager->Frame()->CurrentWindow() : UIFramework::NoScreen;
        if (next_ == Next::FirstFrame) {
            report_.Step("first frame shown");
            next_ = Next::Pictures;
        }
        if (next_ == Next::Pictures && renderer.LastFrameStats().drawCalls > 0) {
            report_.Step("the loading window's pictures shown");
            next_ = Next::Title;
        } else if (next_ == Next::Title && current == UIFramework::ScreenId::TitleWindow) {
            report_.Step("the title shown");
            next_ = toPlay_ ? Next::Play : Next::Done;
        } else if (next_ == Next::Play && manager && manager->gameState == GameState::Playing) {
            report_.Step("the first frame of play shown");
            next_ = Next::Done;
        }
    }
    bool Done() const { return next_ == Next::Done; }
    // Times the next frame from now.
    void Restart() { lastPass_ = StartupReport::Clock::now(); }

private:
    enum class Next { FirstFrame, Pictures, Title, Play, Done };
    StartupReport& report_;
    bool toPlay_;
    Next next_ = Next::FirstFrame;
    StartupReport::Clock::time_point lastPass_;
    bool counting_ = false;
};

}  // namespace

void ConnectPlatform(GameSession& session, PlatformRig& rig, GameView& view, InputMapper& input) {
    engine::Engine& engine = session.Engine();
    Vibration::SetDevice([&rig](int milliseconds) { rig.Window().Rumble(1.0f, milliseconds); });
    engine.SetEventPump([&rig, &view, &input, &engine, events = std::vector<engine::PlatformEvent>()]() mutable {
        events.clear();
        rig.Window().PollEvents(events);
        view.SetViewport(engine::Viewport::ForSurface(rig.Window().DrawableSize()));
        input.SetPointerSpace(view.GetViewport(), rig.Window().WindowSize(), rig.Window().DrawableSize());
        for (const engine::PlatformEvent& event : events) {
            if (event.type == engine::PlatformEventType::Exposed || event.type == engine::PlatformEventType::Resize)
                view.ForgetShownFrame();
            if (event.type == engine::PlatformEventType::FocusGained) engine.NotifyFocus(true);
            if (event.type == engine::PlatformEventType::FocusLost) engine.NotifyFocus(false);
            input.Handle(event);
        }
        input.Update();
    });
    engine.SetDrawer([&view] { view.Draw(); });
}

namespace {

// How a live session ended: the player left, or asked to watch or race the
// day's runs, which take a session of their own.
struct SessionEnd {
    DailyGame::Request request = DailyGame::Request::None;
    std::vector<DailyRun> runs;
};

// Where a new live session goes once its title window is up.
enum class Entry { Title, Play, DailyWindow, Race };

// What every live session of one windowed run shares.
struct LiveRun {
    const CommandLine& line;
    SessionOptions options;
    PlatformRig& rig;
    DesktopSettings& settings;
    std::optional<StartupReport>& report;
    Levels area;
    LevelDifficulty difficulty;
    std::ostream& out;
};

SessionEnd RunLiveSession(LiveRun& run, Entry entry, const std::shared_ptr<const GhostTrack>& ghost, bool first) {
    const CommandLine& line = run.line;
    PlatformRig& rig = run.rig;
    GameSession session(run.options);
    GameView view(session, rig.Renderer(), &rig.Fonts());
    bool quit = false;
    InputMapper input(session, {[&rig] { rig.Window().ToggleFullscreen(); }, [&quit] { quit = true; }},
                      run.settings.keys);
    ConnectPlatform(session, rig, view, input);
    std::optional<StartupSteps> steps;
    if (first && run.report) {
        run.report->Step("game loaded");
        steps.emplace(*run.report, line.play);
    }
    session.Select(run.area, run.difficulty);

    engine::Engine& engine = session.Engine();
    Autopilot pilot;
    MenuPilot menus(input.Presser());
    DailyGame* daily = DailyGame::Instance();
    if (line.daily && daily) {
        const DailyChallenge challenge = daily->Challenge();
        menus.Aim(challenge.area, challenge.difficulty, true);
    } else {
        menus.Aim(run.area, run.difficulty);
    }
    WindowedLoop loop(engine, rig.Window(), view);
    PlayLog playLog(run.out);
    float lastFrame = 1.0f / 60.0f;
    SessionEnd end;
    // What each pass of the loop does before its frame and after it, in
    // order; a step that returns false ends the loop.
    using Step = std::function<bool()>;
    std::vector<Step> before;
    std::vector<Step> after;
    if (entry != Entry::Title)
        // --play goes into a game as soon as the title window is up, --daily
        // to the daily window; after watching, the daily window comes back;
        // a race starts the day's game with its ghost.
        before.push_back([&, pending = true]() mutable {
            UIFramework::UIFrame* frame = ScreenLookup::Frame();
            if (!pending || !frame || frame->CurrentWindow() != UIFramework::ScreenId::TitleWindow) return true;
            pending = false;
            if (entry == Entry::Play) {
                session.StartGame();
                // The frames it runs to see the title's opening through are
                // no frame of the loop.
                if (steps) steps->Restart();
                return true;
            }
            frame->CloseWindow(UIFramework::ScreenId::TitleWindow);
            if (entry == Entry::Race && daily && daily->PlayRace(ghost))
                run.out << "zorbly: racing the ghost of the day's best run" << std::endl;
            else
                frame->OpenWindow(UIFramework::ScreenId::DailyWindow);
            return true;
        });
    if (line.autoplay)
        before.push_back([&] {
            menus.Drive();
            pilot.Drive(engine, lastFrame);
            return true;
        });
    after.push_back([&] {
        if (GameManager* manager = GameManager::Instance(); manager && !engine.HasQuit())
            playLog.See(manager->gameState);
        return true;
    });
    // Once the loading window's pictures show, its frames (which draw
    // little) carry the renderer's warm-up.
    after.push_back([&, started = false]() mutable {
        if (!started && view.DrewLastFrame() && rig.Renderer().LastFrameStats().drawCalls > 0) {
            rig.StartWarmUp();
            started = true;
        }
        return true;
    });
    if (steps)
        after.push_back([&] {
            steps->Pass(loop, view, rig.Renderer());
            return !steps->Done();
        });
    // The day's runs, once fetched for watching or racing, end the session.
    if (daily)
        after.push_back([&] {
            end.request = daily->TakeRequest(end.runs);
            return end.request == DailyGame::Request::None;
        });
    auto all = [](std::vector<Step>& list) {
        for (Step& step : list)
            if (!step()) return false;
        return true;
    };
    while (!quit && !engine.HasQuit()) {
        if (!all(before)) break;
        lastFrame = loop.RunOnce(line.autoplay);
        if (!all(after)) break;
    }
    Vibration::SetDevice(nullptr);
    return end;
}

std::vector<ShownReplay> Shown(const std::vector<DailyRun>& runs) {
    std::vector<ShownReplay> shown;
    for (const DailyRun& run : runs)
        shown.push_back({run.replay, "#" + std::to_string(run.rank) + " " + run.name + ", length " +
                                         std::to_string(run.length)});
    return shown;
}

}  // namespace

int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err) {
    // Only a window on the desktop remembers how it was left.
    const bool remember = line.backend == CommandLine::Backend::Sdl;
    DesktopSettings settings = remember ? DesktopSettings::Load(DesktopSettings::ConfigDirectory(
                                              engine::DataDirectory::SystemEnvironment))
                                        : DesktopSettings();
    const engine::WindowOptions window = settings.WindowFor(line);
    std::optional<StartupReport> report;
    if (line.startupReport) report.emplace(out);
    // The screens' pictures are painted while the window opens; a later
    // session of the run paints its own.
    auto art = std::make_shared<std::future<ScreenArt::Pictures>>(std::async(std::launch::async, ScreenArt::Paint));
    options.screenArt = [art] { return art->valid() ? art->get() : ScreenArt::Paint(); };
    std::string error;
    auto rig = PlatformRig::Create(line, error, remember ? &window : nullptr);
    if (!rig) {
        err << "zorbly: cannot open the window: " << error << "\n"
            << "zorbly: to play without a window, let the autopilot play with --headless --autoplay, or run a "
               "scenario drawn offscreen with --offscreen --script FILE (see --help)\n";
        return 1;
    }
    if (report) report->Step("window and renderer ready");
    rig->Equip(options);

    const Levels playArea = area.value_or(Levels::Village);
    const LevelDifficulty playDifficulty = difficulty.value_or(LevelDifficulty::Easy);
    out << "zorbly " << ZORBLY_VERSION;
    if (line.play || line.autoplay)
        out << ": playing in " << ToString(playArea) << " on " << ToString(playDifficulty)
            << (line.autoplay ? " (autopilot)" : "");
    out << std::endl;

    LiveRun run{line, options, *rig, settings, report, playArea, playDifficulty, out};
    Entry entry = line.autoplay ? Entry::Title
                  : line.daily  ? Entry::DailyWindow
                  : line.play   ? Entry::Play
                                : Entry::Title;
    std::shared_ptr<const GhostTrack> ghost;
    for (bool first = true;; first = false) {
        SessionEnd end = RunLiveSession(run, entry, ghost, first);
        if (end.request == DailyGame::Request::None) break;
        entry = Entry::DailyWindow;
        ghost.reset();
        if (end.request == DailyGame::Request::Watch) {
            if (!PlayReplaysInWindow(*rig, options, Shown(end.runs), out)) break;
        } else {
            std::string problem;
            ghost = TraceGhost(end.runs.front().replay, options, problem);
            if (ghost)
                entry = Entry::Race;
            else
                err << "zorbly: the day's best run cannot be raced: " << problem << "\n";
        }
    }
    if (remember) settings.SaveWindow(rig->Window().WindowedGeometry(), rig->Window().IsFullscreen());
    return 0;
}
