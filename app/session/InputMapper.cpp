#include "app/session/InputMapper.h"

#include <cmath>
#include <map>
#include <string>

#include "app/session/GameSession.h"
#include "app/session/ScreenLookup.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "services/local/ServiceOverlay.h"
#include "ui/framework/UIFrame.h"
#include "ui/screens/ControlsPanel.h"
#include "ui/screens/HUDPanel.h"

using UIFramework::ScreenId;

namespace {
constexpr float kStickThreshold = 0.5f;
}

// The navigator keeps a reference to presser_, so presser_ has to stay declared before navigator_
// in the class.
InputMapper::InputMapper(GameSession& session, Hooks hooks, KeyBindings bindings)
    : session_(session),
      hooks_(std::move(hooks)),
      bindings_(std::move(bindings)),
      presser_(session.Pointers()),
      navigator_(presser_) {}

// Only stores the values; Handle reads them at the next pointer event, so a resize must be
// reported here before the pointers that follow it.
void InputMapper::SetPointerSpace(const engine::Viewport& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    viewport_ = viewport;
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
}

// A game is on screen: its panels are shown and the arrows steer.
bool InputMapper::InGame() const {
    // Paused counts as in game, so the arrows do not fall through to the menu highlight while a
    // game is paused.
    GameManager* manager = GameManager::Instance();
    return manager && (manager->gameState == GameState::Playing || manager->gameState == GameState::Paused);
}

void InputMapper::PressOn(ScreenId screen, const char* operation, const char* argument) {
    std::string ignored;
    // When no matching button is found nothing happens, and the reason is dropped.
    if (engine::Pressable* target = presser_.Find(screen, operation, argument, ignored)) presser_.Tap(*target, ignored);
}

void InputMapper::Arrow(int direction) {
    if (!InGame()) {
        navigator_.Move(direction);
        return;
    }
    // Keys steer as soon as the arrows are on screen, sliding in or not, and
    // while the loading window still fades out: the snake moves from the
    // first frame of play. Taps on the arrows wait for the fade like any tap.
    auto* controls = ScreenLookup::Find<ControlsPanel>(ScreenId::ControlsPanel);
    if (!controls || !controls->Owner().ActiveInHierarchy()) return;
    controls->OnArrow(direction);
}

void InputMapper::PressPause() { PressOn(ScreenId::HUDPanel, "OnPause"); }

void InputMapper::Confirm() {
    if (InGame()) {
        PressPause();
        return;
    }
    if (navigator_.Press()) return;
    // With nothing highlighted, the screen's first button: play on the
    // title, the first card in the selections, again after a game over. The
    // rate-us popup waits for a choice made on purpose.
    UIFramework::UIFrame* frame = ScreenLookup::Frame();
    if (!frame || ScreenLookup::PopupUp()) return;
    navigator_.PressFirst();
}

bool InputMapper::Back() {
    GameManager* manager = GameManager::Instance();
    if (InGame()) {
        if (manager->gameState == GameState::Playing)
            PressPause();
        else
            PressOn(ScreenId::ControlsPanel, "OnHome");
        return true;
    }
    UIFramework::UIFrame* frame = ScreenLookup::Frame();
    if (!frame) return false;
    // A popup that is still coming in counts as open.
    if (ScreenLookup::PopupUp()) {
        PressOn(ScreenId::RateUsPopup, "OnNotNow");
        return true;
    }
    switch (frame->CurrentWindow()) {
        case ScreenId::AreaSelectionWindow: PressOn(ScreenId::AreaSelectionWindow, "OnBack"); return true;
        case ScreenId::LevelSelectionWindow: PressOn(ScreenId::LevelSelectionWindow, "OnBack"); return true;
        case ScreenId::GameOverWindow: PressOn(ScreenId::GameOverWindow, "OnHome"); return true;
        case ScreenId::DailyWindow: PressOn(ScreenId::DailyWindow, "OnBack"); return true;
        case ScreenId::RecordWindow: PressOn(ScreenId::RecordWindow, "OnBack"); return true;
        case ScreenId::LoadingWIndow: return true;
        default: return false;
    }
}

bool InputMapper::Do(engine::Key key) {
    const std::optional<KeyAction> action = bindings_.ActionOf(key);
    if (!action) return false;
    switch (*action) {
        case KeyAction::TurnLeft: Arrow(0); break;
        case KeyAction::TurnUp: Arrow(1); break;
        case KeyAction::TurnRight: Arrow(2); break;
        case KeyAction::TurnDown: Arrow(3); break;
        case KeyAction::Pause:
            // Off the board a pause key that is also a menu key keeps its menu job.
            if (InGame())
                PressPause();
            else if (key == engine::Key::Space || key == engine::Key::Enter)
                Confirm();
            break;
        case KeyAction::Back: BackOrQuit(); break;
    }
    return true;
}

void InputMapper::Handle(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEventType;
    using Run = void (InputMapper::*)(const engine::PlatformEvent&);
    static const std::map<Type, Run> runs = {
        {Type::PointerDown, &InputMapper::OnPointer},
        {Type::PointerMove, &InputMapper::OnPointer},
        {Type::PointerUp, &InputMapper::OnPointer},
        {Type::KeyDown, &InputMapper::OnKeyDown},
        {Type::FocusLost, &InputMapper::OnFocusLost},
        {Type::FocusGained, &InputMapper::OnFocusGained},
        {Type::ControllerButtonDown, &InputMapper::OnControllerButton},
        {Type::ControllerAxisMotion, &InputMapper::OnStick},
        {Type::Quit, &InputMapper::OnQuit},
    };
    // Pointers reach the canvases, the services' overlays among them (they
    // lie over everything and shield it); the overlays take everything else
    // while they are open.
    const bool pointer = event.type == Type::PointerDown || event.type == Type::PointerMove ||
                         event.type == Type::PointerUp;
    if (!pointer && ServiceOverlay::Consume(event)) return;
    if (const auto found = runs.find(event.type); found != runs.end()) (this->*found->second)(event);
}

void InputMapper::OnPointer(const engine::PlatformEvent& event) {
    if (event.type == engine::PlatformEventType::PointerDown) navigator_.Hide();
    session_.Pointers().Handle(event, viewport_, windowSize_, drawableSize_);
}

void InputMapper::OnKeyDown(const engine::PlatformEvent& event) {
    using engine::Key;
    if (event.repeat) return;
    // The back key is the title window's own (it quits) only where no other
    // screen took it, so one press never does both.
    if (bindings_.ActionOf(event.key) != KeyAction::Back) session_.Engine().Keys().Press(event.key);
    if (event.key == Key::Enter && (event.modifiers & engine::kModAlt)) {
        if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        return;
    }
    if (Do(event.key)) return;
    // The menu keys that no binding took.
    static const std::map<Key, void (InputMapper::*)()> menuKeys = {
        {Key::Space, &InputMapper::Confirm},
        {Key::Enter, &InputMapper::ConfirmOffTheBoard},
        {Key::F11, &InputMapper::ToggleFullscreen},
    };
    if (const auto found = menuKeys.find(event.key); found != menuKeys.end()) (this->*found->second)();
}

void InputMapper::OnFocusLost(const engine::PlatformEvent&) {
    focused_ = false;
    session_.Pointers().CancelAll();
    PauseUnfocused();
}

void InputMapper::OnFocusGained(const engine::PlatformEvent&) { focused_ = true; }

void InputMapper::Update() {
    navigator_.Update();
    // A game that began while the window had no focus pauses as soon as it plays.
    if (!focused_) PauseUnfocused();
}

void InputMapper::PauseUnfocused() {
    GameManager* manager = GameManager::Instance();
    // The score panel's own pause, so its buttons show the paused state.
    if (manager && manager->gameState == GameState::Playing) {
        if (auto* hud = ScreenLookup::Find<HUDPanel>(ScreenId::HUDPanel); hud && !hud->IsPaused())
            hud->OnPause();
        else
            manager->PauseGame();
    }
}

void InputMapper::OnControllerButton(const engine::PlatformEvent& event) {
    using Button = engine::ControllerButton;
    static const std::map<Button, void (InputMapper::*)()> buttons = {
        {Button::DPadLeft, &InputMapper::ArrowLeft},   {Button::DPadUp, &InputMapper::ArrowUp},
        {Button::DPadRight, &InputMapper::ArrowRight}, {Button::DPadDown, &InputMapper::ArrowDown},
        {Button::Start, &InputMapper::PauseInGame},    {Button::A, &InputMapper::Confirm},
        {Button::B, &InputMapper::BackOrQuit},         {Button::Back, &InputMapper::BackOrQuit},
    };
    if (const auto found = buttons.find(event.button); found != buttons.end()) (this->*found->second)();
}

void InputMapper::OnStick(const engine::PlatformEvent& event) {
    if (event.axis != engine::ControllerAxis::LeftX && event.axis != engine::ControllerAxis::LeftY) return;
    // A push past the threshold presses once; the stick must come back before the next press.
    const bool horizontal = event.axis == engine::ControllerAxis::LeftX;
    int direction = -1;
    if (std::fabs(event.axisValue) > kStickThreshold)
        direction = horizontal ? (event.axisValue < 0 ? 0 : 2) : (event.axisValue < 0 ? 1 : 3);
    const bool sameAxis = stickDirection_ >= 0 && ((stickDirection_ % 2 == 0) == horizontal);
    if (direction >= 0 && direction != stickDirection_) {
        stickDirection_ = direction;
        Arrow(direction);
    } else if (direction < 0 && sameAxis) {
        stickDirection_ = -1;
    }
}

void InputMapper::OnQuit(const engine::PlatformEvent&) {
    if (hooks_.quit) hooks_.quit();
}

void InputMapper::ConfirmOffTheBoard() {
    if (!InGame()) Confirm();
}

void InputMapper::ToggleFullscreen() {
    if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
}

void InputMapper::PauseInGame() {
    if (InGame()) PressPause();
}

void InputMapper::BackOrQuit() {
    // While a window transition holds taps off the back key is dropped like
    // one: a title coming in or going would quit.
    if (ScreenLookup::InputBlocked()) return;
    // The title window quits on the back key itself.
    if (!Back()) session_.Engine().Keys().Press(engine::Key::Back);
}
