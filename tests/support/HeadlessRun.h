#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"
#include "app/session/WindowedGame.h"
#include "app/session/WindowedLoop.h"
#include "platform/headless/HeadlessFontRasterizer.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace test_support {

// The headless platform as a window run uses it.
class HeadlessRig final : public PlatformRig {
public:
    engine::Window& Window() override { return window; }
    engine::Renderer& Renderer() override { return renderer; }
    engine::FontRasterizer& Fonts() override { return fonts; }
    engine::AudioDevice& Audio() override { return audio; }
    engine::DesktopShell* Shell() override { return nullptr; }

    HeadlessWindow window;
    HeadlessRenderer renderer;
    HeadlessFontRasterizer fonts;
    RecordingAudioDevice audio;
};

// A session run as the windowed game runs it, on the headless platform with
// a clock the test moves: the window's events go through the input mapper,
// the view draws and the loop rests as in a real window.
struct HeadlessRun {
    static SessionOptions Options() {
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.echoLog = false;
        return options;
    }

    explicit HeadlessRun(SessionOptions options = Options()) {
        rig.Equip(options);
        session = std::make_unique<GameSession>(options);
        view = std::make_unique<GameView>(*session, rig.renderer, &rig.fonts);
        input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{});
        ConnectPlatform(*session, rig, *view, *input);
        loop = std::make_unique<WindowedLoop>(session->Engine(), rig.window, *view, [this] { return now; });
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // One pass of the loop, 16 ms after the last, then afterPass.
    void Pass() {
        now += std::chrono::milliseconds(16);
        loop->RunOnce(false);
        if (afterPass) afterPass();
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }
    // Passes until `done` holds, at most `limit`; whether it came.
    template <class Done>
    bool PassUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Pass();
        return done();
    }
    void Press(engine::Key key) {
        rig.window.Push(engine::PlatformEvent::KeyDown(key));
        rig.window.Push(engine::PlatformEvent::KeyUp(key));
    }

    HeadlessRig rig;
    WindowedLoop::Clock::time_point now{};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameView> view;
    std::unique_ptr<InputMapper> input;
    std::unique_ptr<WindowedLoop> loop;
    std::function<void()> afterPass;
};

}  // namespace test_support
