/*
 * Connects the scenario runner to a real game session. The runner calls in through the
 * ScenarioTarget interface: commands act on the session between frames, AdvanceFrame moves it on
 * by one frame, and fields read the result. The object borrows the session and the optional view
 * and input mapper, so these must outlive it, and it owns the autopilot, the service commands and
 * a spare input mapper.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/session/GameSession.h"
#include "app/session/InputMapper.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ServiceScenario.h"

class GameView;

// Parses an area or difficulty name as the command line and scripts write it.
std::optional<Levels> ParseArea(const std::string& name);
std::optional<LevelDifficulty> ParseDifficulty(const std::string& name);

// A scenario script's view of a game session: its commands and fields.
class SessionScenario : public ScenarioTarget {
public:
    // `view` draws the frames (offscreen runs); without one, `screenshot` is refused.
    SessionScenario(GameSession& session, float frameTime, GameView* view = nullptr, InputMapper* input = nullptr)
        : session_(session), frameTime_(frameTime), view_(view), ownInput_(session, {}), input_(input ? input : &ownInput_),
          services_(session, view, input_) {}

    bool Command(const std::string& name, const std::vector<std::string>& args, std::string& error) override;
    std::optional<std::string> Field(const std::string& name) override;
    std::map<std::string, std::string> AllFields() override;
    void AdvanceFrame() override;
    float FrameTime() const override { return frameTime_; }
    // Holds from the next frame on, for the session and the autopilot alike.
    void SetFrameTime(float seconds) override { frameTime_ = seconds; }

private:
    using CommandRun = bool (SessionScenario::*)(const std::string& name, const std::vector<std::string>& args,
                                                 std::string& error);
    // Each command by name, run with its name, arguments and error.
    static const std::map<std::string, CommandRun>& Commands();
    // The handlers share one signature so that a single table can hold them.
    bool Seed(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Area(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Difficulty(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Start(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Press(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Tap(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Arrow(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Pause(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Autoplay(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Key(const std::string& name, const std::vector<std::string>& args, std::string& error);
    bool Screenshot(const std::string& name, const std::vector<std::string>& args, std::string& error);

    GameSession& session_;
    float frameTime_;
    GameView* view_;
    // Used when the caller passes no mapper. Members are initialised in the order declared here,
    // so this one, `input_` and `services_` must stay in that order: `input_` may point at it, and
    // `services_` is given `input_`.
    InputMapper ownInput_;
    // Not null after construction; AdvanceFrame compares it with the address of `ownInput_` to
    // decide whether it must update the mapper itself.
    InputMapper* input_;
    bool autoplay_ = false;
    Autopilot pilot_;
    ServiceScenario services_;
};
