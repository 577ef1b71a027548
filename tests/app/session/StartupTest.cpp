// Start-up: the report of how long it takes, and what its first frame shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/session/StartupReport.h"
#include "engine/platform/Renderer.h"
#include "game/core/GameManager.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/framework/UIFrame.h"

namespace {

using Clock = StartupReport::Clock;

// Splits at newlines. A final newline adds no empty entry, so the size is the number of lines
// printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(StartupReport, GivesEachStepItsTimeAndTheLongestFrameBeforeIt) {
    const Clock::time_point start{};
    Clock::time_point now = start;
    std::ostringstream out;
    // The clock is a lambda that reads `now` by reference, so time moves only when the test
    // changes it and the printed figures are exact.
    StartupReport report(out, start, [&now] { return now; });
    // 120.25 ms, printed with one decimal as 120.2; the later steps add 80 and 5 ms to it, giving
    // 200.2 and 205.2.
    now += std::chrono::microseconds(120250);
    report.Step("window open");
    // The longest of the three, 75.5 ms, stands in the middle, so reporting the first or the last
    // frame would fail.
    report.CountFrame(0.020f);
    report.CountFrame(0.0755f);
    report.CountFrame(0.010f);
    now += std::chrono::milliseconds(80);
    report.Step("first frame shown");
    // No frame is counted before this step, so its line must not mention one: the longest frame is
    // kept per step, not for the whole launch.
    now += std::chrono::milliseconds(5);
    report.Step("next");
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // Only the beginning is compared, since the rest of this line is not fixed here.
    EXPECT_EQ(lines[0].rfind("startup: the program started at ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "startup: window open at 120.2 ms");
    EXPECT_EQ(lines[2], "startup: first frame shown at 200.2 ms, longest frame before it 75.5 ms");
    EXPECT_EQ(lines[3], "startup: next at 205.2 ms");
}

#ifdef ZORBLY_HAS_SDL
// The first frame a run draws is the loading window's, over its backdrop.
TEST(Startup, TheFirstFrameDrawnIsTheLoadingWindow) {
    test_support::OffscreenRun run;
    ASSERT_TRUE(run.Open());
    run.session->Advance(1.0f / 60.0f);
    EXPECT_TRUE(run.view->DrewLastFrame());
    EXPECT_EQ(GameManager::Instance()->Frame()->CurrentWindow(), UIFramework::ScreenId::LoadingWIndow);
    // No meshes means that nothing of the board is drawn behind the window yet.
    EXPECT_TRUE(run.view->LastFrame().meshes.empty());
    run.Close();
}

// An offscreen launch with the report prints its steps in order and quits
// once the title is shown.
TEST(Startup, TheReportFollowsTheLaunchToTheTitle) {
    // The final 0 keeps a driver already set in the environment. Both must be set before RunApp
    // starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::ScratchDirectory data;
    std::string error;
    const auto line = CommandLine::Parse({"--offscreen", "--startup-report", "--data-dir", data.Path().string()}, error);
    ASSERT_TRUE(line) << error;
    std::ostringstream out, err;
    // RunApp returns only when the program quits, so the launch must end by itself for the test to
    // go on.
    ASSERT_EQ(RunApp(*line, out, err), 0) << err.str();
    std::vector<std::string> steps;
    for (const std::string& text : Lines(out.str())) {
        // The program may print other lines too; only those of the report are compared.
        if (text.rfind("startup: ", 0) != 0) continue;
        const auto at = text.find(" at ");
        // 9 is the length of "startup: ". In "startup: window open at 120.2 ms" the " at " is
        // found at 20, so 11 characters remain: "window open". Times vary from run to run and are
        // dropped.
        steps.push_back(text.substr(9, at - 9));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"the program started", "window and renderer ready", "game loaded",
                                               "first frame shown", "the loading window's pictures shown",
                                               "the title shown"}))
        << out.str();
}
#endif
