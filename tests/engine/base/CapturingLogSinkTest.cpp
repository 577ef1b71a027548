/*
 * Checks that a capturing sink keeps a limited window of lines while its total, and the sink
 * behind it, see each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(CapturingLogSink, KeepsOnlyTheLatestLinesButCountsAndForwardsEvery) {
    CapturingLogSink everything;
    CapturingLogSink capture(&everything);
    const std::size_t written = CapturingLogSink::kMaxLines + 5;
    for (std::size_t i = 0; i < written; ++i) capture.Write(LogLevel::Info, "line " + std::to_string(i));
    ASSERT_EQ(capture.Lines().size(), CapturingLogSink::kMaxLines);
    EXPECT_EQ(capture.Lines().front().text, "line 5");
    EXPECT_EQ(capture.Lines().back().text, "line " + std::to_string(written - 1));
    EXPECT_EQ(capture.Total(), written);
    EXPECT_EQ(everything.Total(), written);
}

}  // namespace
}  // namespace engine
