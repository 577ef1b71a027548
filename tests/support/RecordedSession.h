#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "app/session/ScreenPresser.h"
#include "engine/core/Engine.h"
#include "engine/ui/Pressable.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplayRecorder.h"
#include "tests/support/RecordedGames.h"

namespace test_support {

// A session played through the screens' own buttons, as a player plays it:
// a game from the title, one paused and resumed, two started with Again (one
// of them losing and regaining focus), one given up from the pause and
// restarted, then home and a game in the other area, and Again there. Its
// replays, in order, and what went wrong driving it, are kept once the
// session is over (one game session at a time).
class RecordedSession {
public:
    explicit RecordedSession(std::uint32_t seed);

    const std::vector<Replay>& Replays() const { return replays_; }
    const std::string& Problem() const { return problem_; }
    // The games it finishes: the one given up from the pause leaves no replay.
    static constexpr std::size_t kFinishedGames = 5;

private:
    struct Player;

    std::vector<Replay> replays_;
    std::string problem_;
};

struct RecordedSession::Player {
    explicit Player(std::uint32_t seed) : session_(GameOptions(seed)) {
        session_.Recorder()->AddFinished(
            [this](const Replay& replay, const std::string&) { replays.push_back(replay); });
        using UIFramework::ScreenId;
        session_.Select(Levels::Village, LevelDifficulty::Easy);
        Check(session_.StartGame(&problem));
        Play(120, [this] {
            Press(ScreenId::HUDPanel, "OnPause");
            Wait(30);
            Press(ScreenId::HUDPanel, "OnPause");
        });
        Press(ScreenId::GameOverWindow, "OnRestart");
        Play(90, [this] {
            session_.Engine().NotifyFocus(false);
            Wait(20);
            session_.Engine().NotifyFocus(true);
        });
        Press(ScreenId::GameOverWindow, "OnRestart");
        Play(60, [this] {
            Press(ScreenId::HUDPanel, "OnPause");
            Wait(10);
            Press(ScreenId::ControlsPanel, "OnRestart");
        });
        Play();
        Press(ScreenId::GameOverWindow, "OnHome");
        session_.Select(Levels::Egypt, LevelDifficulty::Hard);
        Check(session_.StartGame(&problem));
        Play();
        Press(ScreenId::GameOverWindow, "OnRestart");
        Play();
    }

    std::vector<Replay> replays;
    std::string problem;

private:
    void Check(bool fine) {
        if (!fine && problem.empty()) problem = "the session could not go on";
    }

    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) session_.Advance(kFrame);
    }

    // Taps a screen's button once it can be reached (within ten seconds).
    void Press(UIFramework::ScreenId screen, const std::string& operation) {
        if (!problem.empty()) return;
        ScreenPresser presser(session_.Pointers());
        std::string error;
        for (int frame = 0; frame < 600; ++frame, session_.Advance(kFrame)) {
            engine::Pressable* button = presser.Find(screen, operation, "", error);
            if (button && !presser.WhyNotReached(*button) && presser.Tap(*button, error)) {
                session_.Advance(kFrame);
                return;
            }
        }
        problem = "cannot press " + operation + ": " + error;
    }

    // Waits for play, lets the autopilot play (running `meanwhile` once
    // after `after` frames, when given) until the game is over or given up,
    // and until its replay is finished.
    void Play(int after = 0, const std::function<void()>& meanwhile = {}) {
        if (!problem.empty()) return;
        GameManager* manager = GameManager::Instance();
        for (int frame = 0; manager->gameState != GameState::Playing; ++frame, session_.Advance(kFrame))
            if (frame == 100000) {
                problem = "a game never commenced";
                return;
            }
        bool done = !meanwhile;
        for (int frame = 0; manager->gameState == GameState::Playing && frame < 600 * 60; ++frame) {
            if (!done && frame == after) {
                done = true;
                meanwhile();
                if (manager->gameState != GameState::Playing) return;
            }
            pilot_.Drive(session_.Engine(), kFrame);
            session_.Advance(kFrame);
        }
        for (int frame = 0; session_.Recorder()->IsRecording() || frame < 2; ++frame) session_.Advance(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    GameSession session_;
    Autopilot pilot_;
};

inline RecordedSession::RecordedSession(std::uint32_t seed) {
    Player player(seed);
    replays_ = std::move(player.replays);
    problem_ = std::move(player.problem);
}

}  // namespace test_support
