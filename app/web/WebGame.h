#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/scenario/SessionScenario.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/SwipeSteering.h"
#include "app/web/WebLoop.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/OpenAlAudioDevice.h"
#include "platform/web/StbFontRasterizer.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebShell.h"
#include "platform/web/WebStorage.h"

// The game in a page: the canvas with the GL renderer, fonts, sound and the
// page's services under one session, played by touch, mouse and keys, its
// frames driven by the browser's animation frames (see WebLoop). The page
// reaches the scenario runner's commands and fields through Scenario(); a
// page opened for scripts (--script) runs no frames but the scripts' own.
class WebGame {
public:
    // Null, with the reason in `error`, when the page cannot draw the game.
    static std::unique_ptr<WebGame> Create(const CommandLine& line, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Called for every event: a resting loop asks for animation frames again.
    void Wake();
    void Back() { canvas_->PushBack(); }
    SessionScenario& Scenario() { return *scenario_; }
    // Where, in the page's CSS pixels, a tap reaches the shown button or
    // toggle that a scenario's `press SCREEN.NAME [ARG]` would press (a
    // screen's, or an open service overlay's); none, with the reason in
    // `error`, when there is none.
    std::optional<glm::vec2> Locate(const std::string& target, const std::string& argument, std::string& error);

private:
    WebGame() = default;
    bool Init(const CommandLine& line, std::string& error);
    void Pump();
    // One animation frame; false once the loop rests.
    bool Frame();
    static int OnAnimationFrame(double time, void* self);
    static void OnTimedWake(void* self);

    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlesRenderer> renderer_;
    StbFontRasterizer fonts_;
    std::unique_ptr<OpenAlAudioDevice> audio_;
    WebShell shell_;
    WebStorage storage_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<WebLoop> loop_;
    std::unique_ptr<SessionScenario> scenario_;
    SwipeSteering swipe_;
    std::vector<engine::PlatformEvent> events_;
    bool scripted_ = false;
    bool closed_ = false;  // the game quit: no more frames
    bool frameAsked_ = false;
    std::optional<long> wakeTimer_;
};
