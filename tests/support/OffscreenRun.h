#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"
#include "app/session/WindowedGame.h"
#include "services/Vibration.h"

namespace test_support {

// A session drawn offscreen in a 540 x 960 window (or one of the given size), connected to the platform
// as a windowed run is: its view draws every frame and its input mapper
// takes the platform's events.
struct OffscreenRun {
    std::unique_ptr<PlatformRig> rig;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;

    // The shipped levels and the built sounds, with the log kept quiet.
    static SessionOptions Options() {
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
        options.echoLog = false;
        return options;
    }

    // False, with the reason logged by gtest, when there is no offscreen drawing.
    bool Open(SessionOptions options = Options(), int width = 540, int height = 960) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        CommandLine line;
        line.backend = CommandLine::Backend::Offscreen;
        line.windowWidth = width;
        line.windowHeight = height;
        std::string error;
        rig = PlatformRig::Create(line, error);
        if (!rig) {
            ADD_FAILURE() << error;
            return false;
        }
        rig->Equip(options);
        session = std::make_unique<GameSession>(options);
        view = std::make_unique<GameView>(*session, rig->Renderer(), &rig->Fonts());
        input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{});
        ConnectPlatform(*session, *rig, *view, *input);
        return true;
    }
    // In the reverse order of making: the input and view refer to the session.
    void Close() {
        // ConnectPlatform sent vibration to this rig's window.
        Vibration::SetDevice(nullptr);
        input.reset();
        view.reset();
        session.reset();
        rig.reset();
    }
};

}  // namespace test_support
