/*
 * Checks how game settings are read from and written to a preference store. The fixture installs
 * its own store through GamePreferences and creates a GameManager, whose selected area and
 * difficulty decide which key a best score or snake length goes under. The tests write through
 * PlayerSettings and read the raw key back from the store, or the other way round, so that key
 * spelling and accessor are checked separately. Music, sound and motion states do not depend on
 * the selection. Reduced motion also takes a platform wish, which counts only while no choice is
 * stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GamePreferences.h"
#include "game/core/Tags.h"
#include "game/score/PlayerSettings.h"

namespace {

// The store is declared before the engine, so it is destroyed after it. gm refers to a component
// owned by the engine and is valid only until its owner is destroyed.
struct PlayerSettingsFixture : ::testing::Test {
    engine::PreferenceStore preferences;
    engine::Engine engine;
    GameManager& gm = engine.CreateObject("Managers").AddComponent<GameManager>();

    // Members are built before this body runs, so the GameManager already exists when the store is
    // installed.
    PlayerSettingsFixture() { GamePreferences::Install(&preferences); }
    // The body runs before the members are destroyed, so the installed pointer is cleared while
    // the store still exists and does not dangle into the next test.
    ~PlayerSettingsFixture() override { GamePreferences::Install(nullptr); }

    // Sets the two fields that PlayerSettings reads to compose its per-selection keys; call it
    // before each access meant for another selection.
    void Select(Levels area, LevelDifficulty difficulty) {
        gm.selectedArea = area;
        gm.selectedDifficulty = difficulty;
    }
};

}  // namespace

// The literals are spelled out because these strings name data already saved by players: a renamed
// key would make the old values unreachable.
TEST_F(PlayerSettingsFixture, KeyNamesAreTheSavedOnes) {
    EXPECT_STREQ(PlayerSettings::bestScoreKey, "bestScore");
    EXPECT_STREQ(PlayerSettings::musicStateKey, "MusicState");
    EXPECT_STREQ(PlayerSettings::soundStateKey, "SoundEffectsState");
    EXPECT_STREQ(PlayerSettings::snakeLengthKey, "SnakeLength");
    EXPECT_STREQ(PlayerSettings::reducedMotionKey, "ReducedMotion");
}

TEST_F(PlayerSettingsFixture, FreshInstallReadsTheDefaults) {
    for (Levels area : {Levels::Village, Levels::Egypt})
        for (LevelDifficulty difficulty :
             {LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard, LevelDifficulty::VeryHard}) {
            Select(area, difficulty);
            EXPECT_EQ(PlayerSettings::GetBestScore(), 0);
            EXPECT_EQ(PlayerSettings::GetSnakeLength(), 3);
        }
    EXPECT_EQ(PlayerSettings::GetMusicState(), 1);
    EXPECT_EQ(PlayerSettings::GetSoundEffectsState(), 1);
    EXPECT_EQ(PlayerSettings::GetReducedMotion(), 0) << "full motion unless asked";
    EXPECT_EQ(preferences.GetInt(Tags::PLAYS_COUNT_PREF, 0), 0);
    // GetInt gives 0 for a missing key as well as for a stored 0, so only HasKey shows that
    // nothing was written by the reads above.
    EXPECT_FALSE(preferences.HasKey(Tags::PLAYS_COUNT_PREF));
}

TEST_F(PlayerSettingsFixture, PerSelectionKeysComposeAreaAndDifficultyNames) {
    struct Case {
        Levels area;
        LevelDifficulty difficulty;
        const char* bestScoreKey;
        const char* lengthKey;
    };
    // A key is the base name, then the area, then the difficulty. The last row holds numbers
    // instead of named enum values and expects them as digits: 7 and 9 give "bestScore79".
    const std::vector<Case> cases = {
        {Levels::Village, LevelDifficulty::Easy, "bestScoreVillageEasy", "SnakeLengthVillageEasy"},
        {Levels::Village, LevelDifficulty::Medium, "bestScoreVillageMedium", "SnakeLengthVillageMedium"},
        {Levels::Village, LevelDifficulty::Hard, "bestScoreVillageHard", "SnakeLengthVillageHard"},
        {Levels::Village, LevelDifficulty::VeryHard, "bestScoreVillageVeryHard", "SnakeLengthVillageVeryHard"},
        {Levels::Egypt, LevelDifficulty::Easy, "bestScoreEgyptEasy", "SnakeLengthEgyptEasy"},
        {Levels::Egypt, LevelDifficulty::Medium, "bestScoreEgyptMedium", "SnakeLengthEgyptMedium"},
        {Levels::Egypt, LevelDifficulty::Hard, "bestScoreEgyptHard", "SnakeLengthEgyptHard"},
        {Levels::Egypt, LevelDifficulty::VeryHard, "bestScoreEgyptVeryHard", "SnakeLengthEgyptVeryHard"},
        {Levels::Main, LevelDifficulty::Easy, "bestScoreMainEasy", "SnakeLengthMainEasy"},
        {static_cast<Levels>(7), static_cast<LevelDifficulty>(9), "bestScore79", "SnakeLength79"},
    };
    // Each row gets its own number, 101 for the first and 110 for the tenth, so a value left by an
    // earlier row cannot pass for the current one.
    std::int32_t value = 100;
    for (const Case& c : cases) {
        Select(c.area, c.difficulty);
        ++value;
        PlayerSettings::SetBestScore(value);
        // The offset of 1000 keeps lengths (1101 and up) apart from scores (101 and up), so a
        // shared key for the two would show.
        PlayerSettings::SetSnakeLength(value + 1000);
        // The fallback of -1 is never written here, so a missing key fails instead of looking like
        // a stored value.
        EXPECT_EQ(preferences.GetInt(c.bestScoreKey, -1), value) << c.bestScoreKey;
        EXPECT_EQ(preferences.GetInt(c.lengthKey, -1), value + 1000) << c.lengthKey;
        EXPECT_EQ(PlayerSettings::GetBestScore(), value) << c.bestScoreKey;
        EXPECT_EQ(PlayerSettings::GetSnakeLength(), value + 1000) << c.lengthKey;
    }
}

TEST_F(PlayerSettingsFixture, BestScoreOfOneSelectionLeavesTheOthersAlone) {
    Select(Levels::Egypt, LevelDifficulty::Hard);
    PlayerSettings::SetBestScore(17);
    Select(Levels::Egypt, LevelDifficulty::VeryHard);
    PlayerSettings::SetBestScore(42);

    EXPECT_EQ(preferences.GetInt("bestScoreEgyptVeryHard", -1), 42);
    EXPECT_EQ(preferences.GetInt("bestScoreEgyptHard", -1), 17);
    EXPECT_FALSE(preferences.HasKey("bestScoreVillageVeryHard"));
    // Going back to the first selection shows that the getter follows the current selection and
    // not the last one written.
    Select(Levels::Egypt, LevelDifficulty::Hard);
    EXPECT_EQ(PlayerSettings::GetBestScore(), 17);
}

TEST_F(PlayerSettingsFixture, SoundAndMotionStatesAreStoredUnderTheirOwnKeys) {
    PlayerSettings::SetMusicState(0);
    EXPECT_EQ(preferences.GetInt("MusicState", -1), 0);
    EXPECT_EQ(PlayerSettings::GetMusicState(), 0);
    // Sound still reads its default of 1 after music was set to 0, so the two do not share a key.
    EXPECT_EQ(PlayerSettings::GetSoundEffectsState(), 1);

    PlayerSettings::SetSoundEffectsState(0);
    EXPECT_EQ(preferences.GetInt("SoundEffectsState", -1), 0);
    EXPECT_EQ(PlayerSettings::GetSoundEffectsState(), 0);

    PlayerSettings::SetReducedMotion(1);
    EXPECT_EQ(preferences.GetInt("ReducedMotion", -1), 1);
    EXPECT_EQ(PlayerSettings::GetReducedMotion(), 1);
    EXPECT_EQ(PlayerSettings::GetMusicState(), 0);
    EXPECT_EQ(PlayerSettings::GetSoundEffectsState(), 0);
}

// The platform's wish (a page's reduced-motion preference) holds until the
// player chooses, either way, and is never written.
TEST_F(PlayerSettingsFixture, ThePlatformsMotionWishHoldsUntilThePlayerChooses) {
    struct Case {
        bool platform;
        std::int32_t chosen;  // -1: not chosen
        std::int32_t read;
    };
    // Columns are platform wish, player's choice and expected reading. In the third row the
    // platform asks for reduced motion, the player stores 0, and 0 is read: a stored 0 is a
    // choice, not an absence.
    const Case cases[] = {{true, -1, 1}, {false, -1, 0}, {true, 0, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + " " + std::to_string(c.chosen));
        // A new store for each case, since a choice stored by one case would otherwise override
        // the platform wish of the next.
        engine::PreferenceStore fresh;
        GamePreferences::Install(&fresh);
        PlayerSettings::SetPlatformPrefersReducedMotion(c.platform);
        if (c.chosen >= 0) PlayerSettings::SetReducedMotion(c.chosen);
        EXPECT_EQ(PlayerSettings::GetReducedMotion(), c.read);
        // The key exists exactly when the player chose, which shows that the platform wish alone
        // leaves the store untouched.
        EXPECT_EQ(fresh.HasKey("ReducedMotion"), c.chosen >= 0);
    }
    // The wish is set through a static call and is not kept in the store, so it is put back by
    // hand for the tests that expect the default of 0.
    PlayerSettings::SetPlatformPrefersReducedMotion(false);
    // The last case's store died with its loop round, so the fixture's own store has to be
    // installed again.
    GamePreferences::Install(&preferences);
}

TEST_F(PlayerSettingsFixture, WithoutAGameManagerNothingIsWrittenForASelection) {
    engine::ScopedLogCapture log;
    // Destruction is carried out by the following Advance, not by this call. After it gm no longer
    // refers to a live object, so Select must not be used in the rest of this test.
    engine.Destroy(gm.Owner());
    engine.Advance(0.02f);
    ASSERT_EQ(GameManager::Instance(), nullptr);

    PlayerSettings::SetBestScore(50);
    PlayerSettings::SetSnakeLength(9);
    EXPECT_FALSE(preferences.HasKey("bestScoreVillageEasy"));
    EXPECT_FALSE(preferences.HasKey("SnakeLengthVillageEasy"));
    // Without a selection the getters return the same defaults as on a fresh install, 0 and 3.
    EXPECT_EQ(PlayerSettings::GetBestScore(), 0);
    EXPECT_EQ(PlayerSettings::GetSnakeLength(), 3);
}
