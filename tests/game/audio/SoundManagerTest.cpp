/*
 * Runs the sound manager in small worlds built by SoundWorld and checks what reaches the recording
 * device, what is saved in the preferences and which music type is recorded. On and off states are
 * loaded when the toggles are first shown, so most tests begin with ShowToggles, setting any saved
 * values before it. The states and the music type are read through static functions, and tests of
 * how they start out build their worlds themselves instead of using the fixture. A recorded music
 * type does not prove that music plays: the menu is recorded even when it is silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/audio/PlayingMusicType.h"
#include "tests/game/audio/SoundWorld.h"

namespace {

struct SoundManagerTest : ::testing::Test {
    // The test framework makes a new fixture for each test, so each starts with empty preferences
    // and no requests.
    SoundWorld w;
};

// Checks a request to start a track, not whether it is still playing. The path is added to the
// messages because several tests call this in a loop.
void ExpectTrack(const RecordingAudioDevice::Request& request, const std::string& path, float volume) {
    EXPECT_EQ(request.path, path);
    EXPECT_TRUE(request.loop) << path;
    EXPECT_FLOAT_EQ(request.volume, volume) << path;
}

}  // namespace

TEST_F(SoundManagerTest, BeforeTheTogglesAreFirstShownEverythingIsOffAndSilent) {
    EXPECT_EQ(SoundManager::MusicState(), 0);
    EXPECT_EQ(SoundManager::SoundState(), 0);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::NONE);

    w.sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
    w.sound->PlayMusic(PlayingMusicType::VILLAGE, -1.0f);
    // Asking for the menu track records MENU although music is off; the request itself makes no
    // sound.
    w.sound->PlayMenuMusic();

    EXPECT_TRUE(w.Music().empty());
    EXPECT_TRUE(w.Effects().empty());
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
}

TEST(SoundManagerRunTest, EachRunStartsWithBothStatesOff) {
    {
        SoundWorld first;
        first.ShowToggles();
        ASSERT_EQ(SoundManager::MusicState(), 1);
        ASSERT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
    }
    SoundWorld second;
    EXPECT_EQ(SoundManager::MusicState(), 0);
    EXPECT_EQ(SoundManager::SoundState(), 0);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::NONE);
}

TEST(SoundManagerRunTest, ShowingTheTogglesLoadsTheSavedStatesAndStartsMenuMusicWhenOn) {
    struct Case {
        std::optional<std::int32_t> savedMusic;
        std::optional<std::int32_t> savedSound;
        bool musicOn;
        bool soundOn;
    };
    // With nothing saved both default to on. Otherwise 1 means on and anything else tried here
    // means off, including 2.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, true},
        {0, 1, false, true},
        {1, 0, true, false},
        {0, 0, false, false},
        {2, 2, false, false},
    };
    for (const Case& c : cases) {
        SoundWorld w;
        // Written only when the case has a value, so that a missing key is really missing and not
        // a stored default.
        if (c.savedMusic) w.preferences.SetInt("MusicState", *c.savedMusic);
        if (c.savedSound) w.preferences.SetInt("SoundEffectsState", *c.savedSound);
        // A missing value appears as -1 in failure messages.
        const std::string label = "music " + std::to_string(c.savedMusic.value_or(-1)) + ", sound " +
                                  std::to_string(c.savedSound.value_or(-1));

        w.ShowToggles();

        EXPECT_EQ(w.musicToggle.shown, c.musicOn) << label;
        EXPECT_EQ(w.soundToggle.shown, c.soundOn) << label;
        EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU) << label;
        if (c.musicOn) {
            ASSERT_EQ(w.Music().size(), 1u) << label;
            ExpectTrack(w.Music()[0], "menu.wav", SoundWorld::kMusicVolume);
            EXPECT_TRUE(w.music->IsPlaying()) << label;
        } else {
            EXPECT_TRUE(w.Music().empty()) << label;
        }
        w.sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
        EXPECT_EQ(w.Effects().size(), c.soundOn ? 1u : 0u) << label;
        // Showing the saved states writes nothing back.
        EXPECT_EQ(w.preferences.HasKey("MusicState"), c.savedMusic.has_value()) << label;
    }
}

TEST_F(SoundManagerTest, TheSavedStatesAreReadOncePerManager) {
    w.ShowToggles();
    // Changed behind the manager's back after the first showing. The second showing must repeat
    // the states in memory, not read these.
    w.preferences.SetInt("MusicState", 0);
    w.preferences.SetInt("SoundEffectsState", 0);
    w.ShowToggles();
    EXPECT_EQ(w.musicToggle.shown, true);
    EXPECT_EQ(w.soundToggle.shown, true);
    EXPECT_EQ(SoundManager::MusicState(), 1);
}

TEST_F(SoundManagerTest, SwitchingMusicOnInTheMenuStartsTheMenuTrack) {
    w.preferences.SetInt("MusicState", 0);
    w.ShowToggles();
    ASSERT_TRUE(w.Music().empty());

    w.controls->ToggleMusic();

    EXPECT_EQ(w.preferences.GetInt("MusicState", -1), 1);
    ASSERT_EQ(w.Music().size(), 1u);
    ExpectTrack(w.Music()[0], "menu.wav", SoundWorld::kMusicVolume);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
}

TEST_F(SoundManagerTest, SwitchingMusicOffStopsItAtOnceAndBlocksEveryTrack) {
    w.ShowToggles();
    ASSERT_TRUE(w.music->IsPlaying());

    w.controls->ToggleMusic();
    EXPECT_EQ(w.preferences.GetInt("MusicState", -1), 0);
    EXPECT_EQ(SoundManager::MusicState(), 0);
    EXPECT_FALSE(w.music->IsPlaying());
    EXPECT_EQ(w.Stops(), 1);
    // Switching off also clears the recorded type, so the menu track does not count as running.
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::NONE);

    // A refused area track leaves the type at NONE, unlike the menu request below, which is
    // recorded while music is off.
    w.sound->PlayMusic(PlayingMusicType::VILLAGE, -1.0f);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::NONE);
    w.sound->PlayMenuMusic();
    w.ShowToggles();
    // The single entry is the start from before the switch; neither the menu request nor the
    // second showing has added one.
    EXPECT_EQ(w.Music().size(), 1u);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
}

TEST_F(SoundManagerTest, AtGameOverSwitchingMusicOnIsSilentUntilTheNextGame) {
    w.preferences.SetInt("MusicState", 0);
    w.ShowToggles();
    // Set after the first showing, because the game state decides whether switching music on
    // starts the menu track.
    w.gm->gameState = GameState::GameOver;
    w.ShowToggles();

    w.controls->ToggleMusic();
    EXPECT_EQ(w.preferences.GetInt("MusicState", -1), 1);
    // Still the value from the last showing: switching changes and saves the state without telling
    // the toggle view.
    EXPECT_EQ(w.musicToggle.shown, false);
    EXPECT_TRUE(w.Music().empty());

    // The next game commences: the flow stops the music and starts the area's.
    w.sound->StopMusic();
    // A volume of -1 asks for the music source's starting volume, here 0.5.
    w.sound->PlayMusic(PlayingMusicType::VILLAGE, -1.0f);
    ASSERT_EQ(w.Music().size(), 1u);
    ExpectTrack(w.Music()[0], "village.wav", SoundWorld::kMusicVolume);
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::VILLAGE);
}

TEST_F(SoundManagerTest, OutsideTheMainMenuShowingTheTogglesPlaysNothing) {
    // One world serves all three states. The saved states are loaded on the first pass and stay
    // on, so the silence comes from the game state and not from music being off.
    for (GameState state : {GameState::Playing, GameState::Paused, GameState::GameOver}) {
        w.gm->gameState = state;
        w.ShowToggles();
        EXPECT_EQ(w.musicToggle.shown, true);
        EXPECT_TRUE(w.Music().empty()) << ToString(state);
    }
}

TEST_F(SoundManagerTest, ReopeningTheTitleKeepsTheRunningMenuTrackButRestartsItAfterAGame) {
    w.ShowToggles();
    w.ShowToggles();
    // The menu track is already running, so the second showing must not start it from the
    // beginning.
    EXPECT_EQ(w.Music().size(), 1u);

    w.gm->gameState = GameState::Playing;
    w.sound->StopMusic();
    // Played at 0.6 so that the source's volume differs from its starting 0.5; otherwise the check
    // on the returning menu track could not tell a restored volume from a leftover one.
    w.sound->PlayMusic(PlayingMusicType::EGYPT, 0.6f);
    w.sound->StopMusic();
    w.gm->gameState = GameState::MainMenu;
    w.ShowToggles();

    const auto music = w.Music();
    // The three starts are the menu, Egypt and the menu again.
    ASSERT_EQ(music.size(), 3u);
    // The menu track comes back at the music source's starting volume.
    ExpectTrack(music[2], "menu.wav", SoundWorld::kMusicVolume);
    EXPECT_TRUE(w.music->IsPlaying());
}

TEST_F(SoundManagerTest, PlayMusicStartsEachTrackInALoop) {
    struct Case {
        PlayingMusicType type;
        float volume;
        const char* file;
        float expectedVolume;
    };
    // The order matters. Village after Egypt shows that -1 goes back to 0.5 and not to the 0.6
    // just used. The last row repeats the running type at 0.3 and must still start the track anew.
    const std::vector<Case> cases = {
        {PlayingMusicType::MENU, -1.0f, "menu.wav", SoundWorld::kMusicVolume},
        {PlayingMusicType::VILLAGE, -1.0f, "village.wav", SoundWorld::kMusicVolume},
        {PlayingMusicType::EGYPT, 0.6f, "egypt.wav", 0.6f},
        {PlayingMusicType::VILLAGE, -1.0f, "village.wav", SoundWorld::kMusicVolume},
        {PlayingMusicType::VILLAGE, 0.3f, "village.wav", 0.3f},
    };
    w.ShowToggles();
    // Drops the menu start made by ShowToggles, so the final count is exactly the five rows.
    w.device.ClearRequests();
    for (const Case& c : cases) {
        w.sound->PlayMusic(c.type, c.volume);
        ASSERT_FALSE(w.Music().empty());
        ExpectTrack(w.Music().back(), c.file, c.expectedVolume);
        EXPECT_EQ(SoundManager::MusicType(), c.type) << ToString(c.type);
        EXPECT_TRUE(w.music->IsPlaying());
    }
    EXPECT_EQ(w.Music().size(), cases.size());
}

TEST_F(SoundManagerTest, PlayMusicOfATypeWithoutATrackIsRefused) {
    w.ShowToggles();
    w.device.ClearRequests();
    engine::ScopedLogCapture log;
    w.sound->PlayMusic(PlayingMusicType::NONE, -1.0f);
    // 3 has no name in the enumeration, so the warning shows the number instead.
    w.sound->PlayMusic(static_cast<PlayingMusicType>(3), -1.0f);
    EXPECT_TRUE(w.Music().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No music track for NONE"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No music track for 3"));
    // The refusal comes before the running track is touched: the menu stays recorded and goes on
    // playing.
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
    EXPECT_TRUE(w.music->IsPlaying());
}

TEST_F(SoundManagerTest, WithoutTracksMusicIsSilentButTheMenuIsStillRecorded) {
    // Emptied before the first showing, so that the menu track is already missing when it is first
    // asked for.
    w.sound->MusicAudios.clear();
    w.ShowToggles();
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
    w.sound->PlayMusic(PlayingMusicType::VILLAGE, -1.0f);
    // An area without a track is not recorded, so the type stays at MENU.
    EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::MENU);
    EXPECT_TRUE(w.Music().empty());
}

TEST_F(SoundManagerTest, EffectsPlayOnceOverEachOtherWithoutTouchingTheirSource) {
    w.ShowToggles();
    engine::ScopedLogCapture log;
    w.sound->PlaySoundEffect(SoundEffectName::EAT_FRUIT, 1.0f);
    // -1 falls back to the effects source's own volume, here 0.8.
    w.sound->PlaySoundEffect(SoundEffectName::HIT, -1.0f);
    w.sound->PlaySoundEffect(SoundEffectName::COLLECT_FRUIT, 1.0f);
    // This effect has no clip in the world. It is skipped without a warning, so four calls give
    // three effects and an empty log.
    w.sound->PlaySoundEffect(SoundEffectName::SPAWN_BOMB, 1.0f);

    const auto effects = w.Effects();
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0].path, "eat.wav");
    EXPECT_FLOAT_EQ(effects[0].volume, 1.0f);
    EXPECT_EQ(effects[1].path, "hit.wav");
    EXPECT_FLOAT_EQ(effects[1].volume, SoundWorld::kEffectsVolume);
    // The world lists two clips under this name, and the first one is used.
    EXPECT_EQ(effects[2].path, "collect.wav");
    EXPECT_TRUE(log.Sink().Lines().empty());

    const engine::AudioSource* effectsSource = w.sound->Owner().GetComponent<engine::AudioSource>();
    // Effects go out as one-shots, so the source is never given a clip and keeps its volume after
    // being asked for 1.0.
    EXPECT_FALSE(effectsSource->Clip());
    EXPECT_FLOAT_EQ(effectsSource->Volume(), SoundWorld::kEffectsVolume);
    EXPECT_TRUE(w.music->IsPlaying());
}

TEST_F(SoundManagerTest, SwitchingEffectsOffBlocksThemAndIsSaved) {
    w.ShowToggles();
    w.controls->ToggleSoundEffect();
    EXPECT_EQ(w.preferences.GetInt("SoundEffectsState", -1), 0);
    w.sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
    EXPECT_TRUE(w.Effects().empty());
    // The two switches are independent: turning effects off leaves the music running.
    EXPECT_TRUE(w.music->IsPlaying());

    w.controls->ToggleSoundEffect();
    EXPECT_EQ(w.preferences.GetInt("SoundEffectsState", -1), 1);
    w.sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
    EXPECT_EQ(w.Effects().size(), 1u);
}

TEST(SoundManagerRunTest, AManagerMadeOnDemandHasNoSourcesAndStaysQuiet) {
    // Declared outside the block so that both outlive the engine and can still be examined after
    // it is gone.
    engine::PreferenceStore preferences;
    RecordingAudioDevice device;
    GamePreferences::Install(&preferences);
    engine::AudioOutput::Install(&device);
    {
        engine::Engine engine;
        engine.CreateObject("GameManager").AddComponent<GameManager>();
        // The scene has no sound manager, so asking for the instance creates one, without the
        // music source, tracks and effects that SoundWorld would give it.
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        // Null toggles are accepted: the states are still loaded, and there is just no view to
        // show them.
        sound->InitAudioButtons(nullptr, nullptr);
        sound->PlaySoundEffect(SoundEffectName::HIT, 1.0f);
        sound->PlayMusic(PlayingMusicType::VILLAGE, -1.0f);
        sound->ToggleMuteMusic(true);
        sound->ToggleMuteMusic(true);
        sound->StopMusic();
        EXPECT_EQ(SoundManager::MusicType(), PlayingMusicType::NONE);
    }
    // Checked after the engine has been destroyed, so the teardown is covered as well.
    EXPECT_TRUE(device.Requests().empty());
    // Loading saves nothing, so the stored 1 comes from the two switching calls, which work even
    // without a music source.
    EXPECT_EQ(preferences.GetInt("MusicState", -1), 1);
    engine::AudioOutput::Install(nullptr);
    GamePreferences::Install(nullptr);
}

TEST(PlayingMusicTypeTest, NamesAndValuesMatchTheAreas) {
    // The two enumerations are declared apart, so their numbers are compared here; changing one
    // alone would break the match between an area and its music.
    EXPECT_EQ(static_cast<int>(PlayingMusicType::MENU), static_cast<int>(Levels::Main));
    EXPECT_EQ(static_cast<int>(PlayingMusicType::VILLAGE), static_cast<int>(Levels::Village));
    EXPECT_EQ(static_cast<int>(PlayingMusicType::EGYPT), static_cast<int>(Levels::Egypt));
    EXPECT_EQ(ToString(PlayingMusicType::NONE), "NONE");
    EXPECT_EQ(ToString(PlayingMusicType::EGYPT), "EGYPT");
    // A value without a name is written as its digits, which the warning about a missing track
    // relies on.
    EXPECT_EQ(ToString(static_cast<PlayingMusicType>(7)), "7");
}
