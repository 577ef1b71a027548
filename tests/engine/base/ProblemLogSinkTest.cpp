/*
 * Checks the filter that lets a repeated problem through once, using a capturing sink behind it to
 * see what was passed on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(ProblemLogSink, PassesOnEachDistinctWarningAndErrorOnceAndNoInfo) {
    CapturingLogSink shown;
    ProblemLogSink problems(&shown);
    problems.Write(LogLevel::Info, "bomb collided with Head");
    for (int game = 0; game < 3; ++game) problems.Write(LogLevel::Error, "no data directory");
    // The text alone decides what is a repeat: this was already passed on as an error, so the
    // warning is dropped.
    problems.Write(LogLevel::Warning, "no data directory");
    problems.Write(LogLevel::Warning, "a damaged file was moved aside");
    ASSERT_EQ(shown.Lines().size(), 2u);
    EXPECT_EQ(shown.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(shown.Lines()[0].text, "no data directory");
    EXPECT_EQ(shown.Lines()[1].text, "a damaged file was moved aside");

    // Past what it remembers, new lines are still passed on.
    for (std::size_t i = 0; i < ProblemLogSink::kMaxRemembered + 10; ++i)
        problems.Write(LogLevel::Warning, "warning " + std::to_string(i));
    // The 2 from before plus each new warning, including the 10 beyond the limit.
    EXPECT_EQ(shown.Total(), 2 + ProblemLogSink::kMaxRemembered + 10);
}

}  // namespace
}  // namespace engine
