/*
 * Runs short scripts through ScenarioRunner against a target that counts frames, then checks the
 * exit code, the report text and how far the target got. The runner drives the target: commands it
 * passes on arrive in Command, conditions read Field, and waiting steps call AdvanceFrame. Since
 * the target's frame time is fixed at 0.1 s, ten frames make a second and expected frame counts
 * can be worked out by hand. The cases cover comparisons, line numbers in failures, time limits,
 * refused counts and a stop request.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/ScenarioRunner.h"

namespace {

// Counts frames; its only field is "frame", plus an enumeration-like "state".
struct CountingTarget : ScenarioTarget {
    int frame = 0;
    std::vector<std::string> commands;
    bool Command(const std::string& name, const std::vector<std::string>& args, std::string& error) override {
        if (name != "poke") {
            error = "unknown command '" + name + "'";
            return false;
        }
        // Keeps the first argument alone, so a quoted argument that was split at its space would
        // be recorded as "poke two" and not "poke two words".
        commands.push_back(name + (args.empty() ? "" : " " + args[0]));
        return true;
    }
    std::optional<std::string> Field(const std::string& name) override {
        if (name == "frame") return std::to_string(frame);
        // The state turns at frame 10, which is 1.0 s of this target's time.
        if (name == "state") return frame >= 10 ? "GameOver" : "Playing";
        return std::nullopt;
    }
    std::map<std::string, std::string> AllFields() override { return {{"frame", std::to_string(frame)}}; }
    void AdvanceFrame() override { ++frame; }
    float FrameTime() const override { return 0.1f; }
    // Ignored, so the frame arithmetic below holds whatever a script asks for.
    void SetFrameTime(float) override {}
};

// Each call builds a fresh runner and replaces the output, but the target keeps its frame count
// and commands from one call to the next.
int RunScript(CountingTarget& target, const std::string& text, std::string& output) {
    std::istringstream script(text);
    std::ostringstream out;
    const int code = ScenarioRunner(target, out).Run(script, "test.scn");
    output = out.str();
    return code;
}

}  // namespace

TEST(ScenarioRunner, ComparesNumbersNumericallyAndNamesAsText) {
    struct Case {
        const char* actual;
        const char* op;
        const char* expected;
        bool holds;
    };
    // Several rows come out differently as text: "9" sorts after "10", "2" sorts after "10", and
    // "10" is not the same string as "10.0".
    const Case cases[] = {
        {"10", "==", "10.0", true}, {"9", "<", "10", true},         {"10", ">=", "10", true},
        {"0.15", "!=", "0.06", true}, {"Playing", "==", "Playing", true}, {"Paused", "!=", "Playing", true},
        {"a b c", "contains", "b", true}, {"2", ">", "10", false},  {"Egypt", "==", "Village", false},
    };
    // The result is optional, and an empty one equals neither true nor false, so an operator that
    // goes unrecognised fails its row.
    for (const auto& c : cases) EXPECT_EQ(ScenarioRunner::Compare(c.actual, c.op, c.expected), c.holds) << c.actual << c.op << c.expected;
    EXPECT_FALSE(ScenarioRunner::Compare("1", "=~", "1").has_value());
}

TEST(ScenarioRunner, RunsLinesSkipsCommentsAndReportsTheFailingLine) {
    CountingTarget target;
    std::string out;
    // Five lines hold three commands; the comment and the blank line add nothing to the passed
    // count.
    EXPECT_EQ(RunScript(target, "# a comment\nframes 3\n\npoke \"two words\" # trailing\nexpect frame == 3\n", out), 0);
    EXPECT_EQ(target.commands, (std::vector<std::string>{"poke two words"}));
    EXPECT_NE(out.find("3 passed, 0 failed"), std::string::npos);

    // The target is already at frame 3, so one more frame makes the 4 that the message reports.
    EXPECT_EQ(RunScript(target, "frames 1\nexpect frame == 99\nframes 1\n", out), 1);
    EXPECT_NE(out.find("test.scn:2: expect frame == 99"), std::string::npos);
    EXPECT_NE(out.find("frame is 4"), std::string::npos);
    EXPECT_EQ(target.frame, 4);  // stopped at the failing line
}

TEST(ScenarioRunner, UntilAdvancesUntilTheConditionOrTheLimit) {
    CountingTarget target;
    std::string out;
    // The limit of 5 s allows 50 frames, and the condition holds after 10.
    EXPECT_EQ(RunScript(target, "until state == GameOver 5\n", out), 0);
    EXPECT_EQ(target.frame, 10);
    CountingTarget late;
    // Half a second is 5 frames, short of the 10 the state needs.
    EXPECT_EQ(RunScript(late, "until state == GameOver 0.5\n", out), 1);
    EXPECT_NE(out.find("after 0.5"), std::string::npos);
    EXPECT_EQ(RunScript(late, "expect nosuchfield == 1\n", out), 1);
    EXPECT_NE(out.find("unknown field 'nosuchfield'"), std::string::npos);
    EXPECT_EQ(RunScript(late, "jump 3\n", out), 1);
    EXPECT_NE(out.find("unknown command 'jump'"), std::string::npos);
}

// Every command runs a bounded stretch of game time, so every script ends.
TEST(ScenarioRunner, RefusesCountsBeyondAnHourOfGameTimeAndScriptsWithoutCommands) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The frame limit follows from the time limit: 3600 s at 0.1 s a frame is 36000 frames, so
    // 36001 is the first count refused. The twenty-digit count does not fit in 64 bits and must
    // get the same message instead of wrapping round.
    const Case cases[] = {
        {"wait 1e300\n", "wait takes a number of seconds from 0 to 3600"},
        {"wait 3600.5\n", "wait takes a number of seconds from 0 to 3600"},
        {"frames 36001\n", "frames takes one whole number of frames from 0 to 36000 (3600 s of game time)"},
        {"frames 99999999999999999999\n", "frames takes one whole number of frames from 0 to 36000"},
        {"until state == GameOver 1e9\n", "until's time limit must be a number of seconds from 0 to 3600"},
        {"# only a comment\n\n", "test.scn: has no commands, so it checks nothing"},
        {"", "test.scn: has no commands"},
    };
    for (const Case& c : cases) {
        CountingTarget target;
        std::string out;
        EXPECT_EQ(RunScript(target, c.script, out), 1) << c.script;
        EXPECT_NE(out.find(c.error), std::string::npos) << out;
        EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
        // A refused count must be caught before the first frame runs, not after part of it was
        // played.
        EXPECT_EQ(target.frame, 0) << c.script;
    }
    CountingTarget target;
    std::string out;
    // Both limits are inclusive and apply to each command, not to the script: 36000 frames twice
    // gives 72000.
    EXPECT_EQ(RunScript(target, "frames 36000\nwait 3600\n", out), 0) << out;
    EXPECT_EQ(target.frame, 72000);
}

// A run asked to stop (the platform's quit: a signal, the window closed)
// fails at the line it was on, whichever command was running frames.
TEST(ScenarioRunner, ARunAskedToStopFailsAtTheLineItWasOn) {
    for (const char* line : {"wait 100\n", "frames 1000\n", "until frame == 500 100\n"}) {
        CountingTarget target;
        std::istringstream script(std::string("poke\n") + line + "poke\n");
        std::ostringstream out;
        ScenarioRunner runner(target, out);
        // Left alone, each of the three commands would run for at least 500 frames, so ending at
        // exactly 5 shows that the request is looked at between frames.
        runner.SetStopRequest([&target] { return target.frame >= 5; });
        EXPECT_EQ(runner.Run(script, "test.scn"), 1) << line;
        EXPECT_EQ(target.frame, 5) << line;
        EXPECT_NE(out.str().find("test.scn:2: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("stopped: the run was asked to quit before the script ended"), std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos) << out.str();
        EXPECT_EQ(target.commands.size(), 1u) << line;
    }
}
