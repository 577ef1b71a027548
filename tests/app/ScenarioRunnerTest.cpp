/*
 * Runs short scripts through ScenarioRunner against a fake game that only counts frames, then
 * checks the exit code, the printed report and the frame reached. The fake advances a fixed 0.1 s
 * per frame, so limits given in seconds translate into known frame counts. Comparison rules are
 * tested directly, without a script.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"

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
        // Keeps just the first argument, which lets a test see whether quoted words arrived as
        // one.
        commands.push_back(name + (args.empty() ? "" : " " + args[0]));
        return true;
    }
    std::optional<std::string> Field(const std::string& name) override {
        if (name == "frame") return std::to_string(frame);
        // The change at frame 10 comes after 1 s of game time, which the tests of "until" rely on.
        if (name == "state") return frame >= 10 ? "GameOver" : "Playing";
        return std::nullopt;
    }
    std::map<std::string, std::string> AllFields() override { return {{"frame", std::to_string(frame)}}; }
    void AdvanceFrame() override { ++frame; }
    float FrameTime() const override { return 0.1f; }
    void SetFrameTime(float) override {}
};

// The target belongs to the caller and keeps its frame count between scripts, whereas output is
// replaced by each run.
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
    // "9" < "10" holds and "2" > "10" does not; compared as text, both would come out the other
    // way round.
    const Case cases[] = {
        {"10", "==", "10.0", true}, {"9", "<", "10", true},         {"10", ">=", "10", true},
        {"0.15", "!=", "0.06", true}, {"Playing", "==", "Playing", true}, {"Paused", "!=", "Playing", true},
        {"a b c", "contains", "b", true}, {"2", ">", "10", false},  {"Egypt", "==", "Village", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScenarioRunner::Compare(c.actual, c.op, c.expected), c.holds) << c.actual << c.op << c.expected;
    // An unknown operator gives no value at all, which is distinct from a comparison that is
    // false.
    EXPECT_FALSE(ScenarioRunner::Compare("1", "=~", "1").has_value());
}

TEST(ScenarioRunner, RunsLinesSkipsCommentsAndReportsTheFailingLine) {
    CountingTarget target;
    std::string out;
    // The three passes are frames, poke and expect; the comment and the blank line are not
    // counted. Had the quotes been ignored, the target would have recorded "poke two".
    EXPECT_EQ(RunScript(target, "# a comment\nframes 3\n\npoke \"two words\" # trailing\nexpect frame == 3\n", out), 0);
    EXPECT_EQ(target.commands, (std::vector<std::string>{"poke two words"}));
    EXPECT_NE(out.find("3 passed, 0 failed"), std::string::npos);

    EXPECT_EQ(RunScript(target, "frames 1\nexpect frame == 99\nframes 1\n", out), 1);
    EXPECT_NE(out.find("test.scn:2: expect frame == 99"), std::string::npos);
    EXPECT_NE(out.find("frame is 4"), std::string::npos);
    EXPECT_EQ(target.frame, 4);  // stopped at the failing line
}

TEST(ScenarioRunner, UntilAdvancesUntilTheConditionOrTheLimit) {
    CountingTarget target;
    std::string out;
    // The condition holds at frame 10, or 1 s, well inside the limit of 5 s.
    EXPECT_EQ(RunScript(target, "until state == GameOver 5\n", out), 0);
    EXPECT_EQ(target.frame, 10);
    CountingTarget late;
    // Half a second is about 5 frames, too few to reach frame 10, so the limit ends the wait and
    // the run fails.
    EXPECT_EQ(RunScript(late, "until state == GameOver 0.5\n", out), 1);
    EXPECT_NE(out.find("after 0.5"), std::string::npos);
    // Unknown fields and commands end the run with code 1, as a failed expectation does, so the
    // message has to tell them apart.
    EXPECT_EQ(RunScript(late, "expect nosuchfield == 1\n", out), 1);
    EXPECT_NE(out.find("unknown field 'nosuchfield'"), std::string::npos);
    EXPECT_EQ(RunScript(late, "jump 3\n", out), 1);
    EXPECT_NE(out.find("unknown command 'jump'"), std::string::npos);
}
