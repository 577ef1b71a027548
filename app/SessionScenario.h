#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"

// Parses an area or difficulty name as the command line and scripts write it.
std::optional<Levels> ParseArea(const std::string& name);
std::optional<LevelDifficulty> ParseDifficulty(const std::string& name);

// A scenario script's view of a game session: its commands and fields.
class SessionScenario : public ScenarioTarget {
public:
    SessionScenario(GameSession& session, float frameTime) : session_(session), frameTime_(frameTime) {}

    bool Command(const std::string& name, const std::vector<std::string>& args, std::string& error) override;
    std::optional<std::string> Field(const std::string& name) override;
    std::map<std::string, std::string> AllFields() override;
    void AdvanceFrame() override;
    float FrameTime() const override { return frameTime_; }
    void SetFrameTime(float seconds) override { frameTime_ = seconds; }

private:
    GameSession& session_;
    float frameTime_;
    bool autoplay_ = false;
    Autopilot pilot_;
};
