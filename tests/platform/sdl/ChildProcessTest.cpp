#include "platform/sdl/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDirectory.h"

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

// A program counts as installed when an executable file of its name is in a
// folder of the search path; a file that cannot be run does not count.
TEST(ChildProcess, IsInstalledOnlyAsAnExecutableFileOnThePath) {
    const test_support::ScratchDirectory scratch;
    const std::filesystem::path bin = scratch.Path() / "bin";
    std::filesystem::create_directories(bin / "a-folder");
    test_support::WriteFile(bin / "opener", "#!/bin/sh\n");
    std::filesystem::permissions(bin / "opener", std::filesystem::perms::owner_all);
    test_support::WriteFile(bin / "plain", "text");
    const std::string path = "/nowhere:" + bin.string();
    EXPECT_TRUE(ChildProcess::Installed("opener", path));
    EXPECT_FALSE(ChildProcess::Installed("plain", path));
    EXPECT_FALSE(ChildProcess::Installed("a-folder", path));
    EXPECT_FALSE(ChildProcess::Installed("opener", "/nowhere"));
    EXPECT_FALSE(ChildProcess::Installed("opener", ""));
    EXPECT_TRUE(ChildProcess::Installed("sh"));
}
