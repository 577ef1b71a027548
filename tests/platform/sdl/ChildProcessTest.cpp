/*
 * Runs small command-line programs through ChildProcess and checks the text they print or the
 * error left behind.
 */
#include "platform/sdl/ChildProcess.h"

#include <gtest/gtest.h>

// Arguments reach the program as they are: nothing goes through a shell.
TEST(ChildProcess, PassesEveryArgumentAsItIsAndReportsFailures) {
    std::string error;
    EXPECT_EQ(ChildProcess::Output({"printf", "%s|%s", "a;b $(touch x) `y`", "it's \"q\""}, error),
              std::string("a;b $(touch x) `y`|it's \"q\""))
        << error;
    // This program starts but exits with a failure, so no output comes back.
    EXPECT_FALSE(ChildProcess::Output({"false"}, error));
    EXPECT_EQ(error, "false failed");
    EXPECT_FALSE(ChildProcess::Start({"zorbly-no-such-program"}, error));
    EXPECT_NE(error.find("cannot start zorbly-no-such-program"), std::string::npos) << error;
    EXPECT_TRUE(ChildProcess::Start({"true"}, error)) << error;
}
