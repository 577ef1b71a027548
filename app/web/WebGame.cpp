/*
 * Runs the game in a browser page: it builds the canvas, renderer, sound, session and loop in
 * order of dependence, then leaves control to browser callbacks. Wake starts an animation frame
 * loop or, on a hidden page, a zero-delay timer; both lead to Frame, which runs one pass and, once
 * the loop rests, may leave a timer for the next timed wake. Pump, installed as the engine's event
 * pump, passes canvas events to the view, the input mapper and the swipe steering. frameAsked_,
 * wakeTimer_ and closed_ decide whether Wake may ask for more.
 */
#include "app/web/WebGame.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "services/Vibration.h"
#include "services/local/ServiceOverlay.h"

namespace {

constexpr const char* kAssets = "/zorbly/assets";

}  // namespace

std::unique_ptr<WebGame> WebGame::Create(const CommandLine& line, std::string& error) {
    // The constructor is private, so std::make_unique cannot be used here. If Init fails, the
    // partly built game is destroyed on return.
    std::unique_ptr<WebGame> game(new WebGame());
    if (!game->Init(line, error)) return nullptr;
    return game;
}

WebGame::~WebGame() {
    // The timer's callback holds a raw pointer to this object, as the vibration hook does, so both
    // are dropped here.
    if (wakeTimer_) emscripten_clear_timeout(*wakeTimer_);
    Vibration::SetDevice(nullptr);
}

bool WebGame::Init(const CommandLine& line, std::string& error) {
    // Set first, because the choice of data directory and the Wake at the end of Init depend on
    // it.
    scripted_ = line.script.has_value();
    canvas_ = WebCanvas::Create("#canvas", error);
    if (!canvas_) return false;
    // Multisampling is left off: the canvas is drawn at the device's own
    // pixels, and without it a frame redraws only what changed.
    renderer_ = GlesRenderer::Create(*canvas_, 0, error);
    if (!renderer_) return false;
    audio_ = std::make_unique<OpenAlAudioDevice>();

    SessionOptions options;
    options.seed = line.seed;
    options.levelData = std::string(kAssets) + "/levels/levels.json";
    options.soundsDir = std::string(kAssets) + "/sounds";
    options.servicesConfig = std::string(kAssets) + "/services/services.json";
    options.uiSettings = std::string(kAssets) + "/ui/UISettings.json";
    // A scripted page keeps nothing, as a scripted run on the desktop: each
    // script starts from a new player's first visit.
    if (!scripted_) options.dataDir = WebStorage::kDirectory;
    // These are raw pointers to members declared before session_, so they are destroyed after it.
    options.renderer = renderer_.get();
    options.fonts = &fonts_;
    options.audio = audio_.get();
    options.window = canvas_.get();
    options.shell = &shell_;
    std::string refusal;
    // Storage that does not last is only a warning; the game starts anyway.
    if (!WebStorage::Lasting(refusal))
        engine::Log::Warning("Saved games stay only until the page closes: " + refusal);
    session_ = std::make_unique<GameSession>(options);
    view_ = std::make_unique<GameView>(*session_, *renderer_, &fonts_);
    // A page cannot close itself, and fullscreen is the page's to switch.
    input_ = std::make_unique<InputMapper>(
        *session_, InputMapper::Hooks{[this] { canvas_->ToggleFullscreen(); }, [] {}});
    loop_ = std::make_unique<WebLoop>(session_->Engine(), *canvas_, *view_);
    scenario_ = std::make_unique<SessionScenario>(*session_, 1.0f / 60.0f, view_.get(), input_.get());

    Vibration::SetDevice([this](int milliseconds) { canvas_->Rumble(1.0f, milliseconds); });
    engine::Engine& engine = session_->Engine();
    engine.SetEventPump([this] { Pump(); });
    engine.SetDrawer([this] { view_->Draw(); });
    canvas_->SetOnEvent([this] { Wake(); });
    // Browsers hold sound back until the user has acted on the page, so the device is resumed at
    // the first gesture.
    canvas_->SetOnFirstGesture([this] { audio_->Resume(); });
    renderer_->StartWarmUp();
    Wake();
    return true;
}

void WebGame::Pump() {
    events_.clear();
    canvas_->PollEvents(events_);
    view_->SetViewport(engine::Viewport::Letterbox(canvas_->DrawableSize()));
    const engine::Viewport& viewport = view_->GetViewport();
    const glm::ivec2 windowSize = canvas_->WindowSize();
    const glm::ivec2 drawableSize = canvas_->DrawableSize();
    input_->SetPointerSpace(viewport, windowSize, drawableSize);
    session_->SetViewport(viewport);
    // Converts the viewport's width from drawable pixels to window coordinates, the units See
    // expects: 780 pixels on a 780 pixel canvas shown 390 wide give 390. The lower bound of 1
    // avoids dividing by zero on an empty canvas.
    const float viewportWidth = static_cast<float>(viewport.width) * static_cast<float>(windowSize.x) /
                                static_cast<float>(std::max(drawableSize.x, 1));
    GameManager* manager = GameManager::Instance();
    // Read once before the batch, so an event that starts or ends play changes swipe steering only
    // from the next pump.
    const bool playing = manager && manager->gameState == GameState::Playing;
    engine::Engine& engine = session_->Engine();
    for (const engine::PlatformEvent& event : events_) {
        if (event.type == engine::PlatformEventType::Exposed || event.type == engine::PlatformEventType::Resize)
            view_->ForgetShownFrame();
        if (event.type == engine::PlatformEventType::FocusGained) engine.NotifyFocus(true);
        if (event.type == engine::PlatformEventType::FocusLost) engine.NotifyFocus(false);
        input_->Handle(event);
        if (const std::optional<engine::Key> turn = swipe_.See(event, viewportWidth, playing)) {
            // Press and release go in together, so a swipe leaves no arrow key held.
            input_->Handle(engine::PlatformEvent::KeyDown(*turn));
            input_->Handle(engine::PlatformEvent::KeyUp(*turn));
        }
    }
    input_->Update();
}

bool WebGame::Frame() {
    const bool more = loop_->RunOnce();
    // Comes before the quit test, so the last frame's writes are covered too.
    storage_.FlushIfWritten();
    // A page cannot close its tab: the game that quit (the back key on the
    // title) says so and stops asking for frames.
    if (session_->Engine().HasQuit()) {
        frameAsked_ = false;
        closed_ = true;
        EM_ASM({ if (globalThis.zorblyPage) zorblyPage.closed(); });
        return false;
    }
    if (more) return true;
    frameAsked_ = false;
    const double wake = loop_->SecondsToWake();
    // A wake time that is not finite sets no timer, and then only an event wakes the loop.
    // Otherwise 0.25 seconds becomes 250 milliseconds, and a time already past becomes 0.
    if (std::isfinite(wake)) wakeTimer_ = emscripten_set_timeout(OnTimedWake, std::max(0.0, wake) * 1000.0, this);
    return false;
}

void WebGame::Wake() {
    if (scripted_ || closed_) return;
    // A pending timed wake is replaced by this one, so the two do not both start frames.
    if (wakeTimer_) {
        emscripten_clear_timeout(*wakeTimer_);
        wakeTimer_.reset();
    }
    // An animation frame loop is already running and needs no second one.
    if (frameAsked_) return;
    frameAsked_ = true;
    // A hidden page gets no animation frames: its events (the focus lost
    // that pauses the game) are seen at once all the same.
    if (!canvas_->IsVisible()) {
        // Taken back because no animation frame was asked for; left set, it would make later calls
        // return early and the loop would never start.
        frameAsked_ = false;
        wakeTimer_ = emscripten_set_timeout(OnTimedWake, 0.0, this);
        return;
    }
    // The browser keeps calling back until the callback returns false, which Frame does after
    // clearing frameAsked_.
    emscripten_request_animation_frame_loop(OnAnimationFrame, this);
}

int WebGame::OnAnimationFrame(double, void* self) {
    return static_cast<WebGame*>(self)->Frame() ? EM_TRUE : EM_FALSE;
}

void WebGame::OnTimedWake(void* self) {
    auto* game = static_cast<WebGame*>(self);
    // This timer has fired, so its id is forgotten before Frame or Wake can store or clear
    // another.
    game->wakeTimer_.reset();
    if (!game->canvas_->IsVisible()) {
        // Runs the pass directly, since Wake on a hidden page would only set another timer.
        game->Frame();
        return;
    }
    game->Wake();
}

std::optional<glm::vec2> WebGame::Locate(const std::string& target, const std::string& argument, std::string& error) {
    // Splits at the first dot, so any later dots stay in the name.
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos) {
        error = "'" + target + "' names no SCREEN.NAME";
        return std::nullopt;
    }
    const std::string owner = target.substr(0, dot);
    const std::string name = target.substr(dot + 1);
    engine::SceneObject* shown = nullptr;
    // Open overlays are looked up before screens; one that matches but lacks the button is an
    // error, with no second try among the screens.
    if (ServiceOverlay* overlay = ServiceOverlay::Find(owner)) {
        if (engine::Button* button = overlay->ShownButton(name, argument)) shown = &button->Owner();
        else error = "the " + owner + " overlay shows no button " + name;
    } else if (const std::optional<UIFramework::ScreenId> screen = UIFramework::ParseScreenId(owner)) {
        if (engine::Pressable* pressable = input_->Presser().Find(*screen, name, argument, error))
            shown = &pressable->Owner();
    } else {
        error = "no screen or open overlay is named '" + owner + "'";
    }
    if (!shown) return std::nullopt;
    const auto* rect = shown->GetComponent<engine::RectTransform>();
    if (!rect) {
        error = target + " has no place on the screen";
        return std::nullopt;
    }
    const glm::vec4 r = rect->ViewportRect();
    const engine::Viewport& viewport = view_->GetViewport();
    // The middle of the rectangle, moved by the viewport's offset on the canvas. A rectangle at
    // (100, 200) sized 40 by 20, with an offset of (30, 0), gives (150, 210); on a canvas with two
    // drawable pixels per window unit the result is (75, 105).
    const glm::vec2 pixel{r.x + r.z * 0.5f + static_cast<float>(viewport.x), r.y + r.w * 0.5f + static_cast<float>(viewport.y)};
    return pixel * glm::vec2(canvas_->WindowSize()) / glm::vec2(canvas_->DrawableSize());
}
