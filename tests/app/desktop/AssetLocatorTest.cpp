/*
 * Builds real data folders in a scratch directory and checks which of them AssetLocator::Find
 * picks for a given program path and environment. The places are tried in the order installed
 * layout, build tree, ZORBLY_DATA_DIR, and a place counts when it holds what MakeData creates.
 * When no place will do, the error text must name each one with its own reason. The environment is
 * faked, so variables set on the machine running the tests do not change the outcome.
 */
#include <gtest/gtest.h>

#include "app/desktop/AssetLocator.h"
#include "tests/support/FakeEnvironment.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using test_support::ScratchDirectory;
namespace fs = std::filesystem;

// Creates what Find accepts as game data: the file levels/levels.json and a sounds folder. An
// empty JSON object and an empty folder are enough here.
void MakeData(const fs::path& dir) {
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "sounds");
    test_support::WriteFile(dir / "levels" / "levels.json", "{}");
}

using test_support::FakeEnvironment;

}  // namespace

TEST(AssetLocator, FindsTheDataInTheInstalledLayoutThenTheBuildTreeThenZorblyDataDir) {
    struct Case {
        const char* name;
        std::vector<const char*> dataIn;  // folders under the scratch directory holding the data
        const char* expected;             // which one is found
    };
    const std::vector<Case> cases = {
        {"installed only", {"prefix/share/games/zorbly"}, "prefix/share/games/zorbly"},
        {"build tree only", {"prefix/bin/assets"}, "prefix/bin/assets"},
        {"environment only", {"elsewhere"}, "elsewhere"},
        {"installed wins over the rest", {"prefix/share/games/zorbly", "prefix/bin/assets", "elsewhere"},
         "prefix/share/games/zorbly"},
        {"build tree wins over the environment", {"prefix/bin/assets", "elsewhere"}, "prefix/bin/assets"},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        for (const char* dir : c.dataIn) MakeData(scratch.Path() / dir);
        // The variable is set in every case, even where "elsewhere" was not created, so the first
        // two cases also show that a useless value does no harm once an earlier place matches.
        const auto environment = FakeEnvironment({{"ZORBLY_DATA_DIR", (scratch.Path() / "elsewhere").string()}});
        std::string error;
        const auto found = AssetLocator::Find(scratch.Path() / "prefix/bin/zorbly", environment, error);
        ASSERT_TRUE(found) << c.name << ": " << error;
        // Both paths are normalised first, because the same folder may be spelled with ".." or
        // reached through a symlink, and a plain comparison would then fail.
        EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(scratch.Path() / c.expected)) << c.name;
    }
    // The Debian package's layout: /usr/games/zorbly finds /usr/share/games/zorbly.
    ScratchDirectory scratch;
    // The program sits in usr/games here instead of a bin folder; one folder up from there is usr,
    // and share/games/zorbly is found below it.
    MakeData(scratch.Path() / "usr/share/games/zorbly");
    std::string error;
    const auto found = AssetLocator::Find(scratch.Path() / "usr/games/zorbly", FakeEnvironment({}), error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(scratch.Path() / "usr/share/games/zorbly"));
}

TEST(AssetLocator, AMissingOrIncompleteFolderIsReportedWithEveryPlaceLookedIn) {
    ScratchDirectory scratch;
    // Each of the two places lacks a different piece, so the error must tell the reasons apart.
    fs::create_directories(scratch.Path() / "prefix/share/games/zorbly/levels");  // no levels.json
    fs::create_directories(scratch.Path() / "prefix/bin/assets/levels");
    test_support::WriteFile(scratch.Path() / "prefix/bin/assets/levels/levels.json", "{}");  // no sounds/
    std::string error;
    EXPECT_FALSE(AssetLocator::Find(scratch.Path() / "prefix/bin/zorbly", FakeEnvironment({}), error));
    for (const std::string& expected :
         {(scratch.Path() / "prefix/share/games/zorbly").string() + " (installed next to the program): no levels/levels.json",
          (scratch.Path() / "prefix/bin/assets").string() + " (the build tree): no sounds/ folder",
          std::string("ZORBLY_DATA_DIR is not set")})
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;

    // A variable that is set but names a missing folder gets its own wording, unlike the unset one
    // above.
    EXPECT_FALSE(AssetLocator::Find(scratch.Path() / "prefix/bin/zorbly",
                                    FakeEnvironment({{"ZORBLY_DATA_DIR", "/nowhere/at/all"}}), error));
    EXPECT_NE(error.find("/nowhere/at/all (ZORBLY_DATA_DIR): no such folder"), std::string::npos) << error;
}

TEST(AssetLocator, TheRunningProgramIsThisTestProgram) {
    // Renaming the test executable means changing this name too.
    EXPECT_EQ(AssetLocator::RunningProgram().filename(), "test_app");
}
