/*
 * Checks that the player's name and sign-in answers survive a restart, and that a damaged profile
 * is moved aside in favour of a fresh one.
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
    // The name passed in counts only when no profile can be loaded, so the stored "Ann" wins over
    // "Bob".
    PlayerProfile again(dir.Path(), "Bob");
    EXPECT_EQ(again.Name(), "Ann");
    EXPECT_TRUE(again.PromptAnswered());
    EXPECT_TRUE(again.SignedIn());

    // The text "yes" is not a boolean, and one bad field rejects the whole profile, even its
    // readable name.
    std::ofstream(dir.Path() / PlayerProfile::kFileName) << R"({"name": "Ann", "signedIn": "yes"})";
    engine::ScopedLogCapture log;
    PlayerProfile damaged(dir.Path(), "Bob");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'signedIn' and 'promptAnswered' must be true or false"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "profile.json.damaged-1"));
    EXPECT_EQ(damaged.Name(), "Bob");
    EXPECT_FALSE(damaged.SignedIn());
}
