/*
 * Plays one recorded game in its own session and draws it, paced by the wall clock. The
 * constructor wires a ReplayPlayer into the engine's event pump and a GameView into its drawer,
 * Handle() only changes the controls and flags, and Step() acts on them. Each Step() adds the real
 * time passed, times the speed, to a debt of game time and pays it off in recorded frames, so
 * speed changes how many frames are played and not their length.
 */
#include "app/replay/ReplayShow.h"

#include "app/session/ScreenLookup.h"
#include "app/session/PlatformRig.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "game/replay/ReplayPlayer.h"

namespace {
constexpr float kMaxSpeed = 16.0f;
constexpr float kMinSpeed = 0.25f;
// Frames played per shown frame at most, so a slow machine stays responsive.
constexpr int kMaxFramesPerShow = 64;
// How long the end of a replay stays on the screen.
constexpr double kHoldAtEnd = 1.5;
}  // namespace

ReplayShow::ReplayShow(PlatformRig& rig, SessionOptions options, const Replay& replay, const std::string& caption,
                       bool fullSpeed)
    : rig_(rig), replay_(replay), fullSpeed_(fullSpeed) {
    rig.Equip(options);
    // A replay shown is not a game played.
    options.recordReplays = false;
    options.dataDir.reset();
    options.seed = replay_.sessionSeed;
    session_ = std::make_unique<GameSession>(options);
    view_ = std::make_unique<GameView>(*session_, rig.Renderer(), &rig.Fonts());
    engine::Engine& engine = session_->Engine();
    player_ = &engine.CreateObject("ReplayPlayer").AddComponent<ReplayPlayer>();
    player_->Prepare(replay_);
    engine.SetEventPump([this] { player_->ApplyInputs(); });
    // Of the frames played between two shown ones only the last is drawn.
    engine.SetDrawer([this] {
        if (draw_) view_->Draw();
    });
    session_->StartGame();
    if (engine::Canvas* canvas = ScreenLookup::MainCanvas(); canvas && !caption.empty()) {
        engine::Text& text = Widgets::Label(canvas->Owner(), "ReplayCaption", caption, {540.0f, 1865.0f}, 48.0f,
                                            Widgets::Colours::kGold);
        text.Owner().GetTransform().SetAsLastSibling();
    }
    // Taken last, so that the time spent building the session is not owed to the first frames.
    last_ = Clock::now();
}

ReplayShow::~ReplayShow() {
    // The view was built on the session, so it goes first.
    view_.reset();
    session_.reset();
}

const ReplayResult& ReplayShow::Result() const { return player_->Result(); }

void ReplayShow::Handle(const engine::PlatformEvent& event) {
    using engine::ControllerButton;
    using engine::Key;
    using engine::PlatformEventType;
    auto faster = [this] { controls_.speed = std::min(kMaxSpeed, controls_.speed * 2.0f); };
    auto slower = [this] { controls_.speed = std::max(kMinSpeed, controls_.speed / 2.0f); };
    // Leaving ends this show; closed also tells PlayReplaysInWindow that the whole run should end.
    if (event.type == PlatformEventType::Quit) controls_.leave = controls_.closed = true;
    if (event.type == PlatformEventType::PointerDown) controls_.paused = !controls_.paused;
    if (event.type == PlatformEventType::ControllerButtonDown) {
        switch (event.button) {
            case ControllerButton::B: case ControllerButton::Back: controls_.leave = true; break;
            case ControllerButton::A: controls_.paused = !controls_.paused; break;
            case ControllerButton::X: case ControllerButton::Start: skip_ = true; break;
            case ControllerButton::RightShoulder: case ControllerButton::DPadRight: faster(); break;
            case ControllerButton::LeftShoulder: case ControllerButton::DPadLeft: slower(); break;
            default: break;
        }
    }
    // Key repeats are dropped, or holding Space would flip the pause over and over.
    if (event.type != PlatformEventType::KeyDown || event.repeat) return;
    switch (event.key) {
        case Key::Escape: case Key::Back: controls_.leave = true; break;
        case Key::Space: case Key::P: controls_.paused = !controls_.paused; break;
        case Key::Enter: case Key::N: skip_ = true; break;
        case Key::Right: case Key::D: faster(); break;
        case Key::Left: case Key::A: slower(); break;
        default: break;
    }
}

bool ReplayShow::Step() {
    if (controls_.leave || skip_) return false;
    view_->SetViewport(engine::Viewport::ForSurface(rig_.Window().DrawableSize()));
    const Clock::time_point now = Clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    // Moved on even while paused, so a pause leaves no time to catch up on.
    last_ = now;
    bool drawn = false;
    // Before the recorded game commences, each step advances one frame of the recorded length,
    // whatever the pause or speed.
    if (!player_->Commenced()) {
        draw_ = true;
        session_->Advance(replay_.commenceFrameTime);
        drawn = true;
    } else if (!finishedAt_ && !controls_.paused) {
        // At full speed the debt is set so high that the frame limit or the replay's end stops the
        // loop.
        owed_ = fullSpeed_ ? 1e9 : owed_ + real * controls_.speed;
        for (int played = 0; owed_ > 0.0 && played < kMaxFramesPerShow; ++played) {
            const float dt = player_->BeginFrame();
            if (dt < 0.0f) {
                finishedAt_ = now;
                break;
            }
            // Decided before the frame is played, as the drawer reads it during Advance. With
            // 0.040 s owed and frames of 0.016 s, the first two leave 0.024 and 0.008 and are not
            // drawn; the third is, and its -0.008 comes off the next step's time.
            draw_ = owed_ - dt <= 0.0 || played + 1 == kMaxFramesPerShow;
            session_->Advance(dt);
            drawn = draw_;
            owed_ -= dt;
        }
    }
    // Paused, ended or with nothing owed, the board is drawn again before the swap.
    if (!drawn) view_->Draw();
    rig_.Window().Swap();
    return !(finishedAt_ && (fullSpeed_ || std::chrono::duration<double>(now - *finishedAt_).count() > kHoldAtEnd));
}
