#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a scenario script drives: the running game session.
class ScenarioTarget {
public:
    virtual ~ScenarioTarget() = default;
    // Runs one command other than the runner's own (frames, wait, until,
    // expect, dump). Returns false with `error` set when the command or its
    // arguments are wrong or it failed.
    virtual bool Command(const std::string& name, const std::vector<std::string>& args, std::string& error) = 0;
    // Current value of a field, or nothing for an unknown field.
    virtual std::optional<std::string> Field(const std::string& name) = 0;
    // Every field with its value, for `dump`.
    virtual std::map<std::string, std::string> AllFields() = 0;
    virtual void AdvanceFrame() = 0;
    virtual float FrameTime() const = 0;
    virtual void SetFrameTime(float seconds) = 0;
};

// Runs a scenario: one command per line, '#' starts a comment. Stops at the
// first line that fails and reports its number, the command and what was seen.
// A script without a command fails: it would check nothing.
class ScenarioRunner {
public:
    // The most game time one command may run (frames, wait, until), so every
    // script ends.
    static constexpr double MAX_COMMAND_SECONDS = 3600.0;

    ScenarioRunner(ScenarioTarget& target, std::ostream& out) : target_(target), out_(out) {}
    // Returns 0 when every line passed, 1 otherwise. A run that is asked to
    // stop (see SetStopRequest) fails at the line it was on: a script that
    // did not run to its end never reports success.
    int Run(std::istream& script, const std::string& name);
    // Called before every frame the script runs; true stops the run (the
    // platform was asked to quit: a signal, the window closed).
    void SetStopRequest(std::function<bool()> stopRequested) { stopRequested_ = std::move(stopRequested); }

    // Compares a field value with an expected value using OP; numbers compare
    // numerically, anything else as text. Returns nothing for an unknown OP.
    static std::optional<bool> Compare(const std::string& actual, const std::string& op, const std::string& expected);
    static std::vector<std::string> Split(const std::string& line);

private:
    bool RunLine(const std::vector<std::string>& words, std::string& error);
    bool Until(const std::vector<std::string>& words, std::string& error);
    bool Expect(const std::vector<std::string>& words, std::string& error);
    // Advances one frame unless the run was asked to stop.
    bool Step();
    bool StopRequested() const { return stopRequested_ && stopRequested_(); }

    ScenarioTarget& target_;
    std::ostream& out_;
    std::function<bool()> stopRequested_;
};
