/*
 * Runs SdlAudioDevice on the real SDL_mixer and compares three views of it: the device's own
 * answers, the mixer's global state read through Mix_ calls, and the captured log. The device
 * opens the mixer only when first needed, so the environment that picks the driver must be set
 * before that first request. Most tests take this from the fixture, while the SdlAudioDeviceSilent
 * tests set up drivers that cannot open. Mixer state belongs to the whole process, so each test
 * keeps a single device alive at a time.
 */
#include "platform/sdl/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/base/Log.h"
#include "tests/support/ScopedEnv.h"
#include "tests/platform/sdl/audio/StderrCapture.h"
#include "tests/platform/sdl/audio/TestClips.h"

namespace {

using engine::AudioClipId;
using engine::LogLevel;

// Counts lines of exactly this level, so warnings are not included when errors are counted.
int CountLines(engine::ScopedLogCapture& capture, LogLevel level) {
    const auto& lines = capture.Sink().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [level](const auto& l) { return l.level == level; }));
}

using test_support::ScopedEnv;

// Each test declares its device in its own body, so the device is gone before the clips, the log
// capture and the driver setting are.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The tests run on SDL's dummy driver: the real mixer, with nothing heard.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    engine::ScopedLogCapture log_;
    audio_testing::TestClips clips_;
};

TEST_F(SdlAudioDeviceTest, OpensOnlyOnFirstUseAndWarnsOnceThatNothingIsHeard) {
    SdlAudioDevice device;
    // Asking for the state is not a use: it must neither open the mixer nor log anything.
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_FALSE(device.IsMixerOpen());
    EXPECT_TRUE(log_.Sink().Lines().empty());

    const AudioClipId clip = device.LoadClip(clips_.Tone("tone.wav", 0.2));
    EXPECT_TRUE(clip.IsValid());
    EXPECT_TRUE(device.IsMixerOpen());
    device.PlayEffect(clip, 1.0f);
    device.PlayMusic(clip, true, 1.0f);
    // Another load after the opening must not repeat the warning, hence the count of one below.
    device.LoadClip(clips_.Tone("other.wav", 0.2));
    EXPECT_EQ(CountLines(log_, LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "dummy"));
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
}

TEST_F(SdlAudioDeviceTest, LoadsEveryGeneratedSound) {
    const auto dir = audio_testing::GeneratedSoundsDir();
    ASSERT_FALSE(dir.empty()) << "cannot tell where the build writes its sounds; set ZORBLY_BUILD_DIR";
    const char* names[] = {"menu.wav", "village.wav", "egypt.wav", "hit.wav", "button_click.wav",
                           "collect_coins.wav", "collect_fruit.wav", "eat_fruit.wav", "new_high_score.wav",
                           "spawn_bomb.wav"};
    SdlAudioDevice device;
    // Equal ids would collapse in the set, so its size matches the number of names only if every
    // file got an id of its own.
    std::set<int> ids;
    for (const char* name : names) {
        const auto path = (dir / name).string();
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing: build the zorbly_sounds target";
        const AudioClipId clip = device.LoadClip(path);
        ASSERT_TRUE(clip.IsValid()) << name;
        EXPECT_EQ(device.LoadClip(path), clip) << name;
        ids.insert(clip.value);
    }
    EXPECT_EQ(ids.size(), std::size(names));
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);

    device.PlayMusic(device.LoadClip((dir / "village.wav").string()), true, 1.0f);
    device.PlayEffect(device.LoadClip((dir / "eat_fruit.wav").string()), 1.0f);
    EXPECT_TRUE(device.IsMusicPlaying());
    // The mixer counts music apart from effect channels, so with both sounding Mix_Playing(-1)
    // gives 1, the effect alone.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioDeviceTest, MissingOrDamagedFilesAreReportedByNameAndPlayNothing) {
    SdlAudioDevice device;
    const std::string missing = clips_.File("placeholder", "") + "_missing.wav";
    const std::string damaged = clips_.File("damaged.wav", "RIFF\x10\0\0\0WAVEfmt this is not audio");
    for (const std::string& path : {missing, damaged}) {
        const AudioClipId clip = device.LoadClip(path);
        EXPECT_FALSE(clip.IsValid()) << path;
        EXPECT_TRUE(log_.Contains(LogLevel::Error, path)) << path;
        // The invalid id is passed on deliberately: callers may play whatever LoadClip returned
        // without checking it first.
        device.PlayMusic(clip, true, 1.0f);
        device.PlayEffect(clip, 1.0f);
        EXPECT_FALSE(device.IsMusicPlaying());
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioDeviceTest, NewMusicReplacesTheOldAndStopSilencesIt) {
    SdlAudioDevice device;
    const AudioClipId first = device.LoadClip(clips_.Tone("first.wav", 0.5));
    const AudioClipId second = device.LoadClip(clips_.Tone("second.wav", 0.5));
    device.PlayMusic(first, true, 0.5f);
    device.PlayMusic(second, true, 0.6f);
    device.SetMusicVolume(0.3f);
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The mixer's volume runs from 0 to 128, and 0.3 * 128 = 38.4 becomes 38. Passing -1 reads the
    // volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, MusicThatDoesNotLoopStopsAtItsEnd) {
    SdlAudioDevice device;
    // No StopMusic follows, so the device has to notice by itself that the clip has run out.
    device.PlayMusic(device.LoadClip(clips_.Tone("short.wav", 0.05)), false, 1.0f);
    EXPECT_TRUE(device.IsMusicPlaying());
    // The dummy driver consumes sound at about real speed; allow it ample time.
    for (int waited = 0; waited < 10000 && device.IsMusicPlaying(); waited += 10) SDL_Delay(10);
    // The loop leaves as soon as the music ends; this fails only after about 1000 waits of 10 ms.
    EXPECT_FALSE(device.IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, EffectsOverlapEachOtherAndNeverTakeTheMusicChannel) {
    SdlAudioDevice device;
    // Two seconds is long enough that no effect ends by itself while the channels are being
    // counted.
    const AudioClipId music = device.LoadClip(clips_.Tone("music.wav", 2.0));
    const AudioClipId effect = device.LoadClip(clips_.Tone("effect.wav", 2.0));
    device.PlayMusic(music, true, 1.0f);
    for (int i = 0; i < 3; ++i) device.PlayEffect(effect, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 3);
    // Far more effects than channels: the oldest effects give way, the music plays on.
    for (int i = 0; i < 40; ++i) device.PlayEffect(effect, 1.0f);
    // Passing -1 returns the number of channels without changing it. With 43 effects requested,
    // every channel must be busy, and running out of them is not logged as an error.
    EXPECT_EQ(Mix_Playing(-1), Mix_AllocateChannels(-1));
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
}

// At rest with nothing sounding, the output closes, so neither the mixing
// thread nor the sound server runs for silence; music keeps it open, an
// effect keeps it open until it ends, and the next request opens it again.
TEST_F(SdlAudioDeviceTest, RestingClosesTheOutputOnlyWhenNothingSoundsAndAnyRequestOpensItAgain) {
    SdlAudioDevice device;
    const AudioClipId music = device.LoadClip(clips_.Tone("music.wav", 2.0));
    const AudioClipId effect = device.LoadClip(clips_.Tone("blip.wav", 0.05));
    device.PlayMusic(music, true, 1.0f);
    // Rest gives infinity in both settled states, with music playing as here and with the output
    // closed as at the end of the wait. While an effect sounds, the test asks only for a value
    // above zero.
    EXPECT_TRUE(std::isinf(device.Rest()));
    EXPECT_TRUE(device.IsMixerOpen());

    device.StopMusic();
    device.PlayEffect(effect, 1.0f);
    EXPECT_GT(device.Rest(), 0.0);
    EXPECT_TRUE(device.IsMixerOpen()) << "an effect still sounds";
    double asked = 0.0;
    // Rest is what closes the output, so it has to be called again until the effect is over. As
    // asked starts at 0.0, the infinity checked afterwards can only come from a call made in this
    // loop.
    for (int waited = 0; waited < 10000 && device.IsMixerOpen(); waited += 10) {
        SDL_Delay(10);
        asked = device.Rest();
    }
    EXPECT_FALSE(device.IsMixerOpen());
    EXPECT_TRUE(std::isinf(asked));

    // The clip was loaded before the output closed, and its id must still work without another
    // LoadClip.
    device.PlayEffect(effect, 1.0f);
    EXPECT_TRUE(device.IsMixerOpen());
    // The answer is ignored because the short effect may or may not have ended; the music must
    // start in either case.
    device.Rest();
    device.PlayMusic(music, true, 1.0f);
    EXPECT_TRUE(device.IsMusicPlaying());
    EXPECT_EQ(CountLines(log_, LogLevel::Warning), 1) << "the dummy driver is reported once, not at every reopening";
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
}

TEST_F(SdlAudioDeviceTest, AClipWhoseFileGoesAwayAfterLoadingIsReportedWhenPlayed) {
    SdlAudioDevice device;
    const std::string path = clips_.Tone("vanishing.wav", 0.2);
    const AudioClipId clip = device.LoadClip(path);
    ASSERT_TRUE(clip.IsValid());
    // A successful load does not settle the matter: the sound data is needed from the file again
    // at the first play, which is where the error appears.
    std::filesystem::remove(path);
    device.PlayEffect(clip, 1.0f);
    device.PlayEffect(clip, 1.0f);  // reported once, not on every play
    device.PlayMusic(clip, true, 1.0f);
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // One error for the two effect requests together and one for the music request: the two uses
    // report separately.
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 2);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, path));
}

TEST(SdlAudioDeviceSilent, RunsSilentWithOneWarningWhenTheDeviceCannotOpen) {
    // SDL knows no driver of this name, so opening the output fails on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "zorbly_no_such_driver");
    engine::ScopedLogCapture log;
    audio_testing::TestClips clips;
    SdlAudioDevice device;

    // The clip is valid although no mixer is open, so a valid id does not mean that anything can
    // be heard.
    const AudioClipId clip = device.LoadClip(clips.Tone("tone.wav", 0.2));
    EXPECT_TRUE(clip.IsValid());
    EXPECT_FALSE(device.IsMixerOpen());
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound"));

    // Files are still checked, and the music's state still follows the requests.
    const std::string damaged = clips.File("damaged.wav", "not a wave file");
    EXPECT_FALSE(device.LoadClip(damaged).IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, damaged));
    device.PlayMusic(clip, true, 1.0f);
    // With no mixer to ask, this answer follows the requests alone: true after PlayMusic, false
    // after StopMusic.
    EXPECT_TRUE(device.IsMusicPlaying());
    device.PlayEffect(clip, 1.0f);
    device.SetMusicVolume(0.2f);
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1);
}

// Whatever the sound system behind SDL says on the console while it looks
// for a device that is not there (no card, no sound server, no runtime
// directory), only the game's own one-line warning is shown.
TEST(SdlAudioDeviceSilent, TheSoundSystemsOwnMessagesStayOffTheConsole) {
    // Empty: SDL tries its drivers in its own order.
    for (const char* name : {"alsa", "pulseaudio", ""}) {
        ScopedEnv driver("SDL_AUDIODRIVER", name);
        if (!*name) ::unsetenv("SDL_AUDIODRIVER");
        // These settings point ALSA and PulseAudio at a card and a server that do not exist, so
        // the result does not depend on the sound hardware of the machine.
        ScopedEnv card("ALSA_CARD", "zorbly_no_such_card");
        ScopedEnv server("PULSE_SERVER", "unix:/nonexistent/zorbly-pulse");
        ScopedEnv runtime("XDG_RUNTIME_DIR", "");
        ::unsetenv("XDG_RUNTIME_DIR");
        engine::ScopedLogCapture log;
        audio_testing::TestClips clips;
        audio_testing::StderrCapture console;
        {
            // The inner block destroys the device before the console text is read, so messages
            // written while it shuts down count too.
            SdlAudioDevice device;
            const AudioClipId clip = device.LoadClip(clips.Tone("tone.wav", 0.2));
            device.PlayEffect(clip, 1.0f);
        }
        EXPECT_EQ(console.Text(), "") << name;
        // The single warning is expected in the captured log, while standard error has to stay
        // empty.
        EXPECT_EQ(CountLines(log, LogLevel::Warning), 1) << name;
    }
}

}  // namespace
