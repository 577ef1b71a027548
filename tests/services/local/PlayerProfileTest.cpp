/*
 * Checks the saved player profile by building one PlayerProfile after another on a scratch
 * directory, so that the later ones read what the earlier ones wrote. A name already saved wins
 * over the one passed in, and a damaged file is set aside with a logged error.
 */
#include "services/local/PlayerProfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "tests/support/ScratchDirectory.h"

TEST(PlayerProfile, KeepsItsAnswersAcrossRunsAndSetsADamagedFileAside) {
    test_support::ScratchDirectory dir;
    {
        PlayerProfile profile(dir.Path(), "Ann");
        profile.SetPromptAnswered();
        profile.SetSignedIn(true);
    }
    PlayerProfile again(dir.Path(), "Bob");
    EXPECT_EQ(again.Name(), "Ann");
    EXPECT_TRUE(again.PromptAnswered());
    EXPECT_TRUE(again.SignedIn());

    // The text "yes" is not a boolean. One such value costs the whole file, its readable name
    // included, so the profile below falls back to the passed name Bob and to signed out.
    std::ofstream(dir.Path() / PlayerProfile::kFileName) << R"({"name": "Ann", "signedIn": "yes"})";
    engine::ScopedLogCapture log;
    PlayerProfile damaged(dir.Path(), "Bob");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'signedIn' and 'promptAnswered' must be true or false"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "profile.json.damaged-1"));
    EXPECT_EQ(damaged.Name(), "Bob");
    EXPECT_FALSE(damaged.SignedIn());
}

// Two runs on one data directory: each writes what it changed over what the
// other saved, and a profile file with a key given twice is set aside.
TEST(PlayerProfile, TwoRunsKeepEachOthersChangesAndADuplicateKeyIsReported) {
    test_support::ScratchDirectory dir;
    PlayerProfile first(dir.Path(), "Ann");
    PlayerProfile second(dir.Path(), "Bob");
    first.SetSignedIn(true);
    second.SetOnlineToken("https://scores.example.org", "t0k3n");
    second.SetPromptAnswered();
    const PlayerProfile reopened(dir.Path(), "Cy");
    // The name stays Ann although the second profile was given Bob and saved last: a save carries
    // over only what that run changed.
    EXPECT_EQ(reopened.Name(), "Ann");
    EXPECT_TRUE(reopened.SignedIn());
    EXPECT_TRUE(reopened.PromptAnswered());
    EXPECT_EQ(reopened.OnlineToken("https://scores.example.org"), "t0k3n");

    const std::string twice = R"({"name": "Ann", "signedIn": true, "promptAnswered": true, "name": "Eve"})";
    std::ofstream(dir.Path() / PlayerProfile::kFileName) << twice;
    engine::ScopedLogCapture log;
    const PlayerProfile damaged(dir.Path(), "Bob");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the key \"name\" appears twice"));
    // The copy set aside has to match the damaged text exactly, with both names still in it.
    EXPECT_EQ(test_support::ReadFile(dir.Path() / "profile.json.damaged-1"), twice);
}
