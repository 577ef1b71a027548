/*
 * Checks which option values the parser takes and the exact message for those it refuses: Parse
 * returns an empty result and fills the caller's error string.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, FrameTimeIsBoundedSoEveryHeadlessGameEnds) {
    for (const char* accepted : {"0.001", "0.0166", "0.25"}) {
        std::string error;
        const auto line = CommandLine::Parse({"--headless", "--frame-time", accepted}, error);
        ASSERT_TRUE(line) << accepted << ": " << error;
        EXPECT_FLOAT_EQ(line->frameTime, std::stof(accepted));
    }
    // Both limits are themselves accepted above, while 0.0009 and 0.3 fall just outside. The last
    // value starts with a good number, so trailing text must be refused too.
    for (const char* refused : {"1e-30", "0.0009", "0", "-0.01", "0.3", "nan", "inf", "0.01s"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--headless", "--frame-time", refused}, error)) << refused;
        EXPECT_EQ(error, std::string("--frame-time takes seconds from 0.001 to 0.25, not '") + refused + "'");
    }
}

TEST(CommandLine, AnEmptyDataDirectoryIsRefusedNotTakenForTheDefault) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--headless", "--autoplay", "--data-dir", ""}, error));
    EXPECT_EQ(error, "--data-dir takes a directory, not an empty name");
    const auto line = CommandLine::Parse({"--data-dir", "./d"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->dataDir, "./d");
}
