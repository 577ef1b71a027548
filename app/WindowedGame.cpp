/*
 * Runs the game in a window from start to exit. RunWindowedGame creates the platform, equips the
 * options with it, builds session, view and input on top, and then repeats the loop until the quit
 * hook or the engine ends it. ConnectPlatform ties these together: the engine pulls events through
 * the pump, which feeds view and input, and calls the drawer to show the result.
 */
#include "app/WindowedGame.h"

#include <ostream>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/MenuPilot.h"
#include "app/PlatformRig.h"
#include "app/WindowedLoop.h"
#include "app/desktop/DesktopSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "game/core/GameManager.h"
#include "services/Vibration.h"
#include "ui/framework/UIFrame.h"

// The callbacks hold references to rig, view, input and engine, so these must outlive their use by
// the engine and by Vibration.
void ConnectPlatform(GameSession& session, PlatformRig& rig, GameView& view, InputMapper& input) {
    engine::Engine& engine = session.Engine();
    Vibration::SetDevice([&rig](int milliseconds) { rig.Window().Rumble(1.0f, milliseconds); });
    // The event list lives inside the mutable lambda, so its storage is reused from one pump to
    // the next.
    engine.SetEventPump([&rig, &view, &input, &engine, events = std::vector<engine::PlatformEvent>()]() mutable {
        events.clear();
        rig.Window().PollEvents(events);
        // Viewport and pointer space are refreshed before the events are handled, so pointer
        // positions are mapped with the window's current size.
        view.SetViewport(engine::Viewport::Letterbox(rig.Window().DrawableSize()));
        input.SetPointerSpace(view.GetViewport(), rig.Window().WindowSize(), rig.Window().DrawableSize());
        for (const engine::PlatformEvent& event : events) {
            // The window may have lost its contents, so the next Draw must present even an
            // unchanged frame.
            if (event.type == engine::PlatformEventType::Exposed || event.type == engine::PlatformEventType::Resize)
                view.ForgetShownFrame();
            if (event.type == engine::PlatformEventType::FocusGained) engine.NotifyFocus(true);
            if (event.type == engine::PlatformEventType::FocusLost) engine.NotifyFocus(false);
            input.Handle(event);
        }
        // Runs once per pump, after all of its events, even when there were none.
        input.Update();
    });
    engine.SetDrawer([&view] { view.Draw(); });
}

int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err) {
    // Only a window on the desktop remembers how it was left.
    const bool remember = line.backend == CommandLine::Backend::Sdl;
    DesktopSettings settings = remember ? DesktopSettings::Load(DesktopSettings::ConfigDirectory(
                                              engine::DataDirectory::SystemEnvironment))
                                        : DesktopSettings();
    const engine::WindowOptions window = settings.WindowFor(line);
    std::string error;
    auto rig = PlatformRig::Create(line, error, remember ? &window : nullptr);
    if (!rig) {
        err << "zorbly: cannot open the window: " << error << "\n"
            << "zorbly: to play without a window, let the autopilot play with --headless --autoplay, or run a "
               "scenario drawn offscreen with --offscreen --script FILE (see --help)\n";
        return 1;
    }
    // Must come before the session is built, since its constructor reads the renderer and audio
    // device from the options.
    rig->Equip(options);
    // Session, view and input are declared after the rig they use, so they are destroyed before
    // it.
    GameSession session(options);
    GameView view(session, rig->Renderer(), &rig->Fonts());
    bool quit = false;
    InputMapper input(session, {[&rig] { rig->Window().ToggleFullscreen(); }, [&quit] { quit = true; }},
                      settings.keys);
    ConnectPlatform(session, *rig, view, input);

    const Levels playArea = area.value_or(Levels::Village);
    const LevelDifficulty playDifficulty = difficulty.value_or(LevelDifficulty::Easy);
    session.Select(playArea, playDifficulty);
    out << "zorbly " << ZORBLY_VERSION;
    if (line.play || line.autoplay)
        out << ": playing in " << ToString(playArea) << " on " << ToString(playDifficulty)
            << (line.autoplay ? " (autopilot)" : "");
    out << "\n";

    engine::Engine& engine = session.Engine();
    Autopilot pilot;
    MenuPilot menus(input.Presser());
    menus.Aim(playArea, playDifficulty);
    WindowedLoop loop(engine, rig->Window(), view);
    // There is no measured frame yet, so the autopilot's first step assumes 60 frames a second.
    float lastFrame = 1.0f / 60.0f;
    GameManager* manager = GameManager::Instance();
    // --play goes into a game as soon as the title window is up.
    bool playPending = line.play && !line.autoplay;
    while (!quit && !engine.HasQuit()) {
        if (playPending && manager && manager->Frame() &&
            manager->Frame()->CurrentWindow() == UIFramework::ScreenId::TitleWindow) {
            // Cleared before starting, so returning to the title window later does not start
            // another game.
            playPending = false;
            session.StartGame();
        }
        if (line.autoplay) {
            menus.Drive();
            pilot.Drive(engine, lastFrame);
        }
        lastFrame = loop.RunOnce(line.autoplay);
    }
    // The installed callback refers to the rig, which is gone once this function returns.
    Vibration::SetDevice(nullptr);
    // Geometry and the fullscreen state are saved separately, so leaving in fullscreen still keeps
    // the windowed size.
    if (remember) settings.SaveWindow(rig->Window().WindowedGeometry(), rig->Window().IsFullscreen());
    return 0;
}
