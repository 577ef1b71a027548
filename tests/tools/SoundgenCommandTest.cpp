// Runs the generator command the build uses, as the build runs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/tools/TempDir.h"
#include "tests/tools/WavParser.h"
#include "tools/soundgen/SoundCatalog.h"

namespace soundgen {
namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome RunCommand(const std::string& arguments) {
    // Single quotes keep a command path with spaces in one piece. Sending stderr to stdout puts
    // error messages into the pipe, where the tests can look at them.
    const std::string command = std::string("'") + ZORBLY_SOUNDGEN_COMMAND + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // pclose waits for the command and returns a wait status, not the exit code itself. A command
    // that did not exit normally is reported as -1, the same value as a pipe that could not be
    // opened.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(SoundgenCommand, WritesTheSameFilesAsTheLibrary) {
    testing::TempDir fromCommand("command_out"), fromLibrary("command_lib");
    // The subfolder does not exist yet, so the command has to create it.
    const auto out = fromCommand.Path() / "sounds";
    const Outcome outcome = RunCommand("'" + out.string() + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
    ASSERT_EQ(WriteSoundCatalog(fromLibrary.Path()), std::nullopt);
    for (const SoundClip& clip : SoundCatalog())
        EXPECT_EQ(testing::ReadFileBytes(out / clip.fileName), testing::ReadFileBytes(fromLibrary.Path() / clip.fileName))
            << clip.fileName;
}

TEST(SoundgenCommand, FailsWithAMessageNamingWhatItCannotWrite) {
    testing::TempDir dir("command_bad");
    // A plain file stands where a parent folder is needed, so the output folder cannot be created
    // whatever the user's permissions.
    std::ofstream(dir.Path() / "not_a_folder") << "x";
    const Outcome outcome = RunCommand("'" + (dir.Path() / "not_a_folder" / "sounds").string() + "'");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("not_a_folder"), std::string::npos) << outcome.output;
}

TEST(SoundgenCommand, WithoutAFolderItPrintsUsage) {
    const Outcome outcome = RunCommand("");
    // Code 2 separates wrong usage from the code 1 of a failed write.
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find("usage: zorbly_soundgen OUTDIR"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace soundgen
