#include "app/WindowedGame.h"

#include <ostream>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameFlowStandIn.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/PlatformRig.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameDriver.h"
#include "engine/platform/Window.h"
#include "engine/ui/CanvasInput.h"
#include "game/core/GameManager.h"
#include "services/Vibration.h"

void ConnectPlatform(GameSession& session, PlatformRig& rig, GameView& view, InputMapper& input) {
    engine::Engine& engine = session.Engine();
    Vibration::SetDevice([&rig](int milliseconds) { rig.Window().Rumble(1.0f, milliseconds); });
    auto canvas = std::make_shared<engine::CanvasInput>(engine);
    engine.SetEventPump([&rig, &view, &input, &engine, canvas, events = std::vector<engine::PlatformEvent>()]() mutable {
        events.clear();
        rig.Window().PollEvents(events);
        view.SetViewport(engine::Viewport::Letterbox(rig.Window().DrawableSize()));
        for (const engine::PlatformEvent& event : events) {
            canvas->Handle(event, view.GetViewport(), rig.Window().WindowSize(), rig.Window().DrawableSize());
            if (event.type == engine::PlatformEventType::FocusGained) engine.NotifyFocus(true);
            if (event.type == engine::PlatformEventType::FocusLost) engine.NotifyFocus(false);
            input.Handle(event);
        }
    });
    engine.SetDrawer([&view] { view.Draw(); });
}

int RunWindowedGame(const CommandLine& line, SessionOptions options, std::optional<Levels> area,
                    std::optional<LevelDifficulty> difficulty, std::ostream& out, std::ostream& err) {
    std::string error;
    auto rig = PlatformRig::Create(line, error);
    if (!rig) {
        err << "zorbly: cannot open the window: " << error << "\n"
            << "zorbly: to play without a window, let the autopilot play with --headless --autoplay, or run a "
               "scenario drawn offscreen with --offscreen --script FILE (see --help)\n";
        return 1;
    }
    rig->Equip(options);
    GameSession session(options);
    GameView view(session, rig->Renderer(), &rig->Fonts());
    bool quit = false;
    InputMapper input(session, {[&rig] { rig->Window().ToggleFullscreen(); }, [&quit] { quit = true; }});
    ConnectPlatform(session, *rig, view, input);

    const Levels playArea = area.value_or(Levels::Village);
    const LevelDifficulty playDifficulty = difficulty.value_or(LevelDifficulty::Easy);
    session.Select(playArea, playDifficulty);
    session.StartGame();
    out << "zorbly " << ZORBLY_VERSION << ": playing in " << ToString(playArea) << " on " << ToString(playDifficulty)
        << (line.autoplay ? " (autopilot)" : "") << "\n";

    engine::Engine& engine = session.Engine();
    Autopilot pilot;
    engine::RealTimeDriver driver(engine);
    float lastFrame = 1.0f / 60.0f;
    GameManager* manager = GameManager::Instance();
    while (!quit && !engine.HasQuit()) {
        if (line.autoplay) {
            pilot.Drive(engine, lastFrame);
            if (manager && manager->gameState == GameState::GameOver && !session.Flow().IsStarting()) session.StartGame();
        }
        lastFrame = driver.Tick();
        rig->Window().Swap();
    }
    Vibration::SetDevice(nullptr);
    return 0;
}
