/*
 * Checks how the save directory is chosen and then created. Resolve prefers an explicit directory,
 * then XDG_DATA_HOME, then HOME, and gives an empty path when none of them can be used. Prepare
 * also creates the directory and reports trouble through the log while still returning a path, so
 * its tests capture log lines. The environment comes in as a function, so the tests neither read
 * nor change the real variables through it.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "tests/support/ScratchDirectory.h"

namespace engine {
namespace {

using test_support::ScratchDirectory;
using test_support::WriteFile;

// The returned function owns the map, so it stays usable after the caller's temporary is gone. A
// name that is not in the map gives nullopt, which differs from a variable set to an empty string.
DataDirectory::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

struct ResolveCase {
    const char* name;
    std::string explicitDir;
    std::map<std::string, std::string> environment;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const ResolveCase& c, std::ostream* out) { *out << c.name; }

class DataDirectoryResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirectoryResolve, PicksTheFirstAvailableSource) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(DataDirectory::Resolve(c.explicitDir, FakeEnvironment(c.environment)), std::filesystem::path(c.expected));
}

// XDG_DATA_HOME counts only when it is an absolute path: both "" and "data" fall through to HOME.
// A subdirectory is appended to paths from the environment, but an explicit directory is used as
// given, even a relative one.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryResolve,
    ::testing::Values(
        ResolveCase{"ExplicitWinsOverEnvironment", "/games/z", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
                    "/games/z"},
        ResolveCase{"ExplicitRelativeIsKeptAsGiven", "saves", {{"HOME", "/home/p"}}, "saves"},
        ResolveCase{"XdgBeforeHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/zorbly"},
        ResolveCase{"XdgTrailingSlash", "", {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/zorbly"},
        ResolveCase{"EmptyXdgFallsBackToHome", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/zorbly"},
        ResolveCase{"RelativeXdgFallsBackToHome", "", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/zorbly"},
        ResolveCase{"HomeOnly", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/zorbly"},
        ResolveCase{"NothingSet", "", {}, ""},
        ResolveCase{"EmptyHome", "", {{"HOME", ""}}, ""}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(DataDirectoryPrepare, CreatesMissingParentsQuietly) {
    ScratchDirectory temp;
    ScopedLogCapture log;
    auto dir = DataDirectory::Prepare("", FakeEnvironment({{"XDG_DATA_HOME", (temp.Path() / "a" / "b").string()}}));
    EXPECT_EQ(dir, temp.Path() / "a" / "b" / "zorbly");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(log.Sink().Lines().empty());
}

TEST(DataDirectoryPrepare, ReportsADirectoryThatCannotBeCreatedAndStillReturnsIt) {
    ScratchDirectory temp;
    WriteFile(temp.Path() / "file", "x");
    // A regular file stands where a parent directory is needed, so creation fails whatever
    // permissions the test runs with.
    const auto wanted = temp.Path() / "file" / "sub";
    ScopedLogCapture log;
    EXPECT_EQ(DataDirectory::Prepare(wanted, FakeEnvironment({})), wanted);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create data directory \"" + wanted.string() + "\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not a directory"));
}

TEST(DataDirectoryPrepare, ReportsAnExistingFileInThePlaceOfTheDirectory) {
    ScratchDirectory temp;
    WriteFile(temp.Path() / "file", "x");
    ScopedLogCapture log;
    DataDirectory::Prepare(temp.Path() / "file", FakeEnvironment({}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create data directory"));
}

TEST(DataDirectoryPrepare, ReportsThatThereIsNowhereToSave) {
    ScopedLogCapture log;
    EXPECT_TRUE(DataDirectory::Prepare("", FakeEnvironment({})).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no data directory"));
}

}  // namespace
}  // namespace engine
